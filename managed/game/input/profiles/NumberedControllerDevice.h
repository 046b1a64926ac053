#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmDeviceManager.h"

namespace Game
{
// A controller in one of four numbered slots with the standard controls. Nothing reads hardware into it
// here: its update and output are empty, and it is never attachable.
class NumberedControllerDevice : public HelmDevice
{
    PRAVIX_OBJECT(NumberedControllerDevice, HelmDevice)
public:
    explicit NumberedControllerDevice(int32_t index);

    void Update(uint64_t, float) override {}
    void SetOutputLevels(float, float) override {}
    bool IsAttachable() override { return false; }

    int32_t ControllerIndex() const { return m_ControllerIndex; }
    void SetControllerIndex(int32_t index) { m_ControllerIndex = index; }

private:
    int32_t m_ControllerIndex = 0;
};

// Owns the four numbered devices and detaches one from the input manager when its slot's connection flag
// is raised. Nothing in this system raises a flag or creates the manager.
class NumberedControllerManager : public HelmDeviceManager
{
    PRAVIX_OBJECT(NumberedControllerManager, HelmDeviceManager)
public:
    static constexpr int32_t kSlotCount = 4;

    NumberedControllerManager();

    // An entry of another kind in Devices raises InvalidCastException.
    void Update(uint64_t tick, float deltaTime) override;
    void Shutdown() override {}

private:
    pravix::Ref<pravix::Array<bool>> m_Disconnected;
};
} // namespace Game

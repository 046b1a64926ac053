#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "managed/game/input/HelmDeviceManager.h"

namespace Game
{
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

#pragma once
#include <cstdint>

#include "managed/game/input/HelmDevice.h"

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
} // namespace Game

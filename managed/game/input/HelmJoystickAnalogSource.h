#pragma once
#include <cstdint>

#include "managed/game/input/HelmInputSource.h"

namespace Game
{
// Axis i of the updated engine device's joystick, read raw from the engine axis the name table gives for
// (joystick, i). The device must be an engine-input device (else NullReferenceException); an index outside
// 0..19 raises IndexOutOfRangeException. A joystick beyond the table's ten reads 0: the engine numbers
// eleven, and one more controller must not stop every device's update.
class HelmJoystickAnalogSource : public HelmInputSource
{
    PRAVIX_OBJECT(HelmJoystickAnalogSource, HelmInputSource)
public:
    HelmJoystickAnalogSource();
    explicit HelmJoystickAnalogSource(int32_t index);

    float GetValue(HelmDevice* device) override;
    bool GetState(HelmDevice* device) override { return IsNotZero(GetValue(device)); }

    int32_t Index() const { return m_Index; }

private:
    int32_t m_Index = 0;
};
} // namespace Game

#pragma once
#include <cstdint>

#include "managed/game/input/HelmInputSource.h"

namespace Game
{
// Button i of the updated engine device's joystick, held as the engine's key "joystick n button i"; the
// same device, index and joystick rules as the analog source. Reads 1 or 0.
class HelmJoystickButtonSource : public HelmInputSource
{
    PRAVIX_OBJECT(HelmJoystickButtonSource, HelmInputSource)
public:
    HelmJoystickButtonSource();
    explicit HelmJoystickButtonSource(int32_t index);

    float GetValue(HelmDevice* device) override { return GetState(device) ? 1.0f : 0.0f; }
    bool GetState(HelmDevice* device) override;

    int32_t Index() const { return m_Index; }

private:
    int32_t m_Index = 0;
};
} // namespace Game

#pragma once
#include <cstdint>

#include "managed/game/input/HelmInputSource.h"

namespace Game
{
// An engine mouse button: pressed while held, reading 1 or 0. Buttons above 6 raise the engine's error.
class HelmMouseButtonSource : public HelmInputSource
{
    PRAVIX_OBJECT(HelmMouseButtonSource, HelmInputSource)
public:
    HelmMouseButtonSource() = default;
    explicit HelmMouseButtonSource(int32_t button) : m_Button(button) {}

    float GetValue(HelmDevice* device) override { return GetState(device) ? 1.0f : 0.0f; }
    bool GetState(HelmDevice* device) override;

private:
    int32_t m_Button = 0;
};
} // namespace Game

#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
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

// The raw engine axis named by the library's mouse prefix and the given name; an axis the input settings
// lack reads 0.
class HelmMouseAxisSource : public HelmInputSource
{
    PRAVIX_OBJECT(HelmMouseAxisSource, HelmInputSource)
public:
    HelmMouseAxisSource() = default;
    explicit HelmMouseAxisSource(pravix::String* axisName);

    float GetValue(HelmDevice* device) override;
    bool GetState(HelmDevice* device) override { return IsNotZero(GetValue(device)); }

    pravix::String* AxisName() const { return m_AxisName; }

private:
    pravix::Ref<pravix::String> m_AxisName;
};
} // namespace Game

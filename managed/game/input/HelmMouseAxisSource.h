#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/input/HelmInputSource.h"

namespace Game
{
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

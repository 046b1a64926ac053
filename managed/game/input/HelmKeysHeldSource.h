#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "managed/game/input/HelmInputSource.h"

namespace Game
{
// Pressed while all of its engine keys are held, so an empty list is always pressed. Reads 1 or 0.
class HelmKeysHeldSource : public HelmInputSource
{
    PRAVIX_OBJECT(HelmKeysHeldSource, HelmInputSource)
public:
    HelmKeysHeldSource() = default;
    explicit HelmKeysHeldSource(pravix::Array<int32_t>* keys) : m_Keys(keys) {}

    float GetValue(HelmDevice* device) override { return GetState(device) ? 1.0f : 0.0f; }
    bool GetState(HelmDevice* device) override;

private:
    pravix::Ref<pravix::Array<int32_t>> m_Keys;
};
} // namespace Game

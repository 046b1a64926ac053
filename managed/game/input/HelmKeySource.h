#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "managed/game/input/HelmInputSource.h"

namespace Game
{
// Pressed while any of its engine keys is held; an empty list is never pressed. Reads 1 or 0.
class HelmKeySource : public HelmInputSource
{
    PRAVIX_OBJECT(HelmKeySource, HelmInputSource)
public:
    HelmKeySource() = default;
    explicit HelmKeySource(pravix::Array<int32_t>* keys) : m_Keys(keys) {}

    // Without a key list: NullReferenceException.
    float GetValue(HelmDevice* device) override { return GetState(device) ? 1.0f : 0.0f; }
    bool GetState(HelmDevice* device) override;

private:
    pravix::Ref<pravix::Array<int32_t>> m_Keys;
};
} // namespace Game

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

// Two opposed engine keys: +1 while only the positive one is held, -1 while only the negative one is.
class HelmKeyAxisSource : public HelmInputSource
{
    PRAVIX_OBJECT(HelmKeyAxisSource, HelmInputSource)
public:
    HelmKeyAxisSource() = default;
    HelmKeyAxisSource(int32_t negativeKey, int32_t positiveKey) : m_NegativeKey(negativeKey), m_PositiveKey(positiveKey)
    {
    }

    float GetValue(HelmDevice* device) override;
    bool GetState(HelmDevice* device) override { return IsNotZero(GetValue(device)); }

private:
    int32_t m_NegativeKey = 0;
    int32_t m_PositiveKey = 0;
};
} // namespace Game

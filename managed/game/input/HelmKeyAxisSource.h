#pragma once
#include <cstdint>

#include "managed/game/input/HelmInputSource.h"

namespace Game
{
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

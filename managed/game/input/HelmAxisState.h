#pragma once
#include "managed/game/input/ui/HelmUtility.h"

namespace Game
{
// One committed or pending state of a one-axis control.
struct HelmAxisState
{
    bool State = false;
    float Value = 0.0f;
    float RawValue = 0.0f;

    void Reset() { *this = HelmAxisState(); }
    void SetValue(float value)
    {
        Value = value;
        State = HelmUtility::NotNearZero(value);
    }
    void SetValue(float value, float threshold)
    {
        Value = value;
        State = HelmUtility::AbsoluteIsOverThreshold(value, threshold);
    }
    void SetState(bool state)
    {
        State = state;
        Value = RawValue = state ? 1.0f : 0.0f;
    }
    explicit operator bool() const { return State; }
    explicit operator float() const { return Value; }

    // The raw value is not compared.
    friend bool operator==(const HelmAxisState& a, const HelmAxisState& b)
    {
        return a.State == b.State && HelmUtility::NearlyEqual(a.Value, b.Value);
    }
    friend bool operator!=(const HelmAxisState& a, const HelmAxisState& b) { return !(a == b); }
};
} // namespace Game

#pragma once
#include <cstdint>

namespace Game
{
enum class HelmRangeKind : int32_t
{
    Empty = 0,
    Symmetric = 1,
    Positive = 2,
    Negative = 3,
    NegativeUnbounded = 4,
    PositiveUnbounded = 5,
    Unbounded = 6,
};

// The span of values a source delivers or a control expects; To may lie below From.
struct HelmRange
{
    float From = 0.0f;
    float To = 0.0f;
    HelmRangeKind Kind = HelmRangeKind::Empty;

    constexpr HelmRange() = default;
    constexpr HelmRange(float from, float to, HelmRangeKind kind) : From(from), To(to), Kind(kind) {}
    // The predefined span of a kind code; a code outside 0..6 raises IndexOutOfRangeException.
    static HelmRange ForKind(int32_t kind);

    // Both bounds belong to the span; the Empty kind holds nothing.
    bool Excludes(float value) const;
    bool Includes(float value) const { return !Excludes(value); }

    // The value carried from the source span to the target span, bounds in their stored order; 0 when the
    // source excludes it.
    static float Remap(float value, const HelmRange& source, const HelmRange& target);
    static float RemapByKind(float value, int32_t sourceKind, int32_t targetKind);
};
static_assert(sizeof(HelmRange) == 12);
} // namespace Game

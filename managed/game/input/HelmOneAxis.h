#pragma once
#include <cstdint>

#include "managed/game/input/HelmAxis.h"

namespace Game
{
// A plain one-axis control: a stick's direction or its x or y companion.
class HelmOneAxis : public HelmAxis
{
    PRAVIX_OBJECT(HelmOneAxis, HelmAxis)
public:
    HelmOneAxis() = default;

    // Takes the committed raw values of two one-sided controls as one axis, with the tighter of their dead
    // zones, and commits. NullReferenceException for a null side.
    void UpdateFromSides(HelmAxis* negativeSide, HelmAxis* positiveSide, uint64_t tick);
};
} // namespace Game

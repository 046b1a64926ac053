#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"

namespace Game
{
class GridUnit;

// How much a computer unit wants to strike one party unit: the kind's weight and, after each update, the
// score that orders the list (highest first).
class ThreatEntry : public pravix::Object
{
    PRAVIX_OBJECT(ThreatEntry, pravix::Object)
public:
    ThreatEntry(GridUnit* target, float baseWeight);

    PRAVIX_FIELD(memberId, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(weight, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(score, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(unit, pravix::kFieldPublic, pravix::Ref<GridUnit>);
};
} // namespace Game

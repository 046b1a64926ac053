#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"

namespace Game
{
// A unit move of a scene-script step, to the cell (x, y).
class PlacementRecord : public pravix::Object
{
    PRAVIX_OBJECT(PlacementRecord, pravix::Object)
public:
    PlacementRecord() = default;

    PRAVIX_FIELD(value, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(x, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(y, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(a, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(b, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(c, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(d, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(value2, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(value3, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game

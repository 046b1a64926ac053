#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"

namespace Game
{
// A unit that a scene-script step places on the board; the hub's placement routine takes the fields as
// (value, value3, subject, flag, value2, place, amount).
class SpecRecord : public pravix::Object
{
    PRAVIX_OBJECT(SpecRecord, pravix::Object)
public:
    SpecRecord() = default;

    PRAVIX_FIELD(value, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(subject, pravix::kFieldPublic, pravix::Ref<pravix::Object>);
    PRAVIX_FIELD(flag, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(value2, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(amount, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(place, pravix::kFieldPublic, pravix::Ref<pravix::Object>);
    PRAVIX_FIELD(value3, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game

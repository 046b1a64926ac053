#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// One message of the ticker's table: its text, its number in its group (from 1) and how long it shows.
class TickerMessage : public pravix::Object
{
    PRAVIX_OBJECT(TickerMessage, pravix::Object)
public:
    TickerMessage() = default;

    PRAVIX_FIELD(text, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(number, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(duration, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(group, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game

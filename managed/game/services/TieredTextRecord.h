#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// Three tiers of a first text, a second text and a number, as the game's data fills them; a tier outside
// 1 to 3 reads as the empty text and 0.
class TieredTextRecord : public pravix::Object
{
    PRAVIX_OBJECT(TieredTextRecord, pravix::Object)
public:
    TieredTextRecord() = default;

    pravix::String* FirstText(int32_t tier);
    pravix::String* SecondText(int32_t tier);
    int32_t Number(int32_t tier);

    PRAVIX_FIELD(firstText1, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(secondText1, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(number1, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(firstText2, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(secondText2, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(number2, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(firstText3, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(secondText3, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(number3, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game

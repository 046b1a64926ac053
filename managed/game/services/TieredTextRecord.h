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

    pravix::Ref<pravix::String> firstText1;
    pravix::Ref<pravix::String> secondText1;
    int32_t number1 = 0;
    pravix::Ref<pravix::String> firstText2;
    pravix::Ref<pravix::String> secondText2;
    int32_t number2 = 0;
    pravix::Ref<pravix::String> firstText3;
    pravix::Ref<pravix::String> secondText3;
    int32_t number3 = 0;
};
} // namespace Game

#include "managed/game/services/TieredTextRecord.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(TieredTextRecord, pravix::Object) {}

namespace Game
{
pravix::String* TieredTextRecord::FirstText(int32_t tier)
{
    switch (tier)
    {
    case 1:
        return firstText1;
    case 2:
        return firstText2;
    case 3:
        return firstText3;
    default:
        return pravix::String::Empty();
    }
}

pravix::String* TieredTextRecord::SecondText(int32_t tier)
{
    switch (tier)
    {
    case 1:
        return secondText1;
    case 2:
        return secondText2;
    case 3:
        return secondText3;
    default:
        return pravix::String::Empty();
    }
}

int32_t TieredTextRecord::Number(int32_t tier)
{
    switch (tier)
    {
    case 1:
        return number1;
    case 2:
        return number2;
    case 3:
        return number3;
    default:
        return 0;
    }
}
} // namespace Game

#include "managed/game/services/TieredTextRecord.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(TieredTextRecord, pravix::Object)
{
    c.Field("firstText1", &Game::TieredTextRecord::firstText1);
    c.Field("secondText1", &Game::TieredTextRecord::secondText1);
    c.Field("number1", &Game::TieredTextRecord::number1);
    c.Field("firstText2", &Game::TieredTextRecord::firstText2);
    c.Field("secondText2", &Game::TieredTextRecord::secondText2);
    c.Field("number2", &Game::TieredTextRecord::number2);
    c.Field("firstText3", &Game::TieredTextRecord::firstText3);
    c.Field("secondText3", &Game::TieredTextRecord::secondText3);
    c.Field("number3", &Game::TieredTextRecord::number3);
}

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

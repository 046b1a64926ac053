#include "managed/game/services/TieredTextRecord.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(TieredTextRecord, pravix::Object) {}

namespace Game
{
namespace
{
template <class T> T ByTier(int32_t tier, T first, T second, T third, T outside)
{
    return tier == 1 ? first : tier == 2 ? second : tier == 3 ? third : outside;
}
} // namespace

pravix::String* TieredTextRecord::FirstText(int32_t tier)
{
    return ByTier<pravix::String*>(tier, firstText1, firstText2, firstText3, pravix::String::Empty());
}

pravix::String* TieredTextRecord::SecondText(int32_t tier)
{
    return ByTier<pravix::String*>(tier, secondText1, secondText2, secondText3, pravix::String::Empty());
}

int32_t TieredTextRecord::Number(int32_t tier)
{
    return ByTier(tier, number1, number2, number3, 0);
}
} // namespace Game

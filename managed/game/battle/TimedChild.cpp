#include "managed/game/battle/TimedChild.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(TimedChild, TessalyEngine::PravixBehaviour)
{
    c.Field("firstValue", &Game::TimedChild::firstValue);
    c.Field("secondValue", &Game::TimedChild::secondValue);
    c.Field("showTime", &Game::TimedChild::showTime);
}

#include "managed/game/battle/ActionPayload.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(ActionPayload, pravix::Object)
{
    c.Field("amount", &Game::ActionPayload::amount);
    c.Field("source", &Game::ActionPayload::source);
    c.Field("countsForGoal", &Game::ActionPayload::countsForGoal);
    c.Field("sharedCredit", &Game::ActionPayload::sharedCredit);
}

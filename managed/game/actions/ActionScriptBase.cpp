#include "managed/game/actions/ActionScriptBase.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/world/GameItem.h"

GAME_CLASS(ActionScriptBase, TessalyEngine::PravixBehaviour)
{
    c.Field("alternateValue", &Game::ActionScriptBase::alternateValue);
    c.Field("equipped", &Game::ActionScriptBase::equipped);
    c.Field("unlockLevel", &Game::ActionScriptBase::unlockLevel);
    c.Field("stats", &Game::ActionScriptBase::stats);
    c.Field("chargeCost", &Game::ActionScriptBase::chargeCost);
    c.Field("sourceItem", &Game::ActionScriptBase::sourceItem);
}

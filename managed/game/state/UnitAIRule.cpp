#include "managed/game/state/UnitAIRule.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActionScriptBase.h"

GAME_CLASS(UnitAIRule, pravix::Object)
{
    c.Flags(pravix::kTypeSerializable);
}

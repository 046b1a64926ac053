#include "managed/game/actions/TriggeredActionBase.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(TriggeredActionBase, Game::ActionScriptBase) {}

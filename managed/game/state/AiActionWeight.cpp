#include "managed/game/state/AiActionWeight.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActionScriptBase.h"

GAME_CLASS(AiActionWeight, pravix::Object) {}

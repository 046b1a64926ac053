#include "managed/game/state/ActionPayload.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(ActionPayload, pravix::Object) {}

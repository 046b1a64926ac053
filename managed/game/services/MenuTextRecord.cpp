#include "managed/game/services/MenuTextRecord.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(MenuTextRecord, pravix::Object) {}

#include "managed/game/state/StrikeRecord.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(StrikeRecord, pravix::Object) {}

#include "managed/game/services/StrikeRecord.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(StrikeRecord, pravix::Object) {}

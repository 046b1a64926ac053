#include "managed/game/services/SpecRecord.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(SpecRecord, pravix::Object) {}

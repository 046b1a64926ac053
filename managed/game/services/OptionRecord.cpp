#include "managed/game/services/OptionRecord.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(OptionRecord, pravix::Object) {}

#include "managed/game/services/PlacementRecord.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(PlacementRecord, pravix::Object) {}

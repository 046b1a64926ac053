#include "managed/game/services/ItemRequirement.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(ItemRequirement, pravix::Object) {}

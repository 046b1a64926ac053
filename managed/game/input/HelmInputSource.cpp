#include "managed/game/input/HelmInputSource.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(HelmInputSource, pravix::Object) {}

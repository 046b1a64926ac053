#include "managed/game/input/actions/HelmException.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(HelmException, pravix::Exception) {}

#include "managed/game/input/actions/HelmCaptureOptions.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(HelmCaptureOptions, pravix::Object) {}

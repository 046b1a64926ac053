#include "managed/game/services/TickerMessage.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(TickerMessage, pravix::Object) {}

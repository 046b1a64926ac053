#include "managed/game/actions/RelayPayload.h"

PRAVIX_DEFINE_VALUE_TYPE(Game::RelayPayload, "Game.dll", "Game", "RelayPayload") {}

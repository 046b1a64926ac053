#include "managed/game/input/HelmLogMessage.h"

// Kept by value in lists of the messages received.
PRAVIX_DEFINE_VALUE_TYPE(Game::HelmLogMessage, "Game.dll", "Game", "HelmLogMessage") {}

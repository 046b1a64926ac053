#include "managed/game/services/LoadoutItem.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(LoadoutItem, Game::GameItem) {}

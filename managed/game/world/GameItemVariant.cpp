#include "managed/game/world/GameItemVariant.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(GameItemVariant, Game::GameItem) {}

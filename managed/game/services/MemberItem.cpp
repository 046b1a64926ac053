#include "managed/game/services/MemberItem.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(MemberItem, Game::GameItem) {}

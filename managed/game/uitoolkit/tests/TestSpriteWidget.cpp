#include "managed/game/uitoolkit/tests/TestSpriteWidget.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(TestSpriteWidget, Game::KiteSpriteBase) {}

#include "managed/game/uitoolkit/widgets/KiteFilledSprite.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteFilledSprite, Game::KiteSprite) {}

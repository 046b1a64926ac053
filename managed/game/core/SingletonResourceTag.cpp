#include "managed/game/core/SingletonResourceTag.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(SingletonResourceTag, pravix::Attribute) {}

#include "managed/game/world/NoticeEntry.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(NoticeEntry, pravix::Object) {}

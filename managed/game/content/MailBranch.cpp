#include "managed/game/content/MailBranch.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(MailBranch, pravix::Object) {}

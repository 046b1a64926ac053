#include "managed/game/content/MemberTemplate.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(MemberTemplate, pravix::Object)
{
    c.Flags(pravix::kTypeSerializable);
}

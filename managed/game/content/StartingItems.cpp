#include "managed/game/content/StartingItems.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(StartingItems, pravix::Object)
{
    c.Flags(pravix::kTypeSerializable);
}

#include "managed/game/screens/ItemPackEntry.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(ItemPackEntry, pravix::Object)
{
    c.Flags(pravix::kTypeSerializable);
}

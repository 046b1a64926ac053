#include "managed/game/world/ResolutionChoice.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(ResolutionChoice, pravix::Object)
{
    c.Flags(pravix::kTypeSerializable);
}

#include "managed/game/services/CraftIngredient.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(CraftIngredient, pravix::Object)
{
    c.Flags(pravix::kTypeSerializable);
}

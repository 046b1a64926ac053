#include "managed/game/services/RecipeEntry.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(RecipeEntry, pravix::Object)
{
    c.Flags(pravix::kTypeSerializable);
}

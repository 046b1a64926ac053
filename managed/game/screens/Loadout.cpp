#include "managed/game/screens/Loadout.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(Loadout, TessalyEngine::PravixBehaviour)
{
    c.Field("items", &Game::Loadout::items);
}

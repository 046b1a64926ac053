#include "managed/game/content/ContentEntry.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(ContentEntry, TessalyEngine::PravixBehaviour)
{
    c.Field("flagB", &Game::ContentEntry::flagB);
}

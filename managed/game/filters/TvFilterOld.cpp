#include "managed/game/filters/TvFilterOld.h"

#include "managed/engine/Application.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(TvFilterOld, Game::TvFilterMirrored)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Tv Filters/Old");
}

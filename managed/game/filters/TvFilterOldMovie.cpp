#include "managed/game/filters/TvFilterOldMovie.h"

#include "managed/engine/Application.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(TvFilterOldMovie, Game::TvFilterMirrored)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Tv Filters/Old_Movie");
}

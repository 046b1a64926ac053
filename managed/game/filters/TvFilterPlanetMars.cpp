#include "managed/game/filters/TvFilterPlanetMars.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(TvFilterPlanetMars, Game::TvFilterBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Tv Filters/Planet Mars");
}

#include "managed/game/filters/TvFilterCompressionFx.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(TvFilterCompressionFx, Game::TvFilterBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Tv Filters/Compression FX");
}

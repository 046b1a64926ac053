#include "managed/game/filters/TvFilterVcrDistortion.h"

#include "managed/engine/Application.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(TvFilterVcrDistortion, Game::TvFilterMirrored)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Tv Filters/VCR Distortion");
}

#include "managed/game/filters/TvMirroredFilters.h"

#include "managed/engine/Application.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(TvFilterMirrored, Game::TvFilterBase) {}

GAME_CLASS(TvFilterDistorted, Game::TvFilterMirrored)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Tv Filters/Distorted");
}

GAME_CLASS(TvFilterOld, Game::TvFilterMirrored)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Tv Filters/Old");
}

GAME_CLASS(TvFilterOldMovie, Game::TvFilterMirrored)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Tv Filters/Old_Movie");
}

GAME_CLASS(TvFilterVcrDistortion, Game::TvFilterMirrored)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Tv Filters/VCR Distortion");
}

GAME_CLASS(TvFilterVintage, Game::TvFilterMirrored)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Tv Filters/Vintage");
}

namespace Game
{
void TvFilterMirrored::Update()
{
    if (TessalyEngine::Application::GetIsPlaying())
        value = StartValue();
}

void TvFilterMirrored::PassParameters(TessalyEngine::Material* used)
{
    used->SetFloat(ParameterE(), value);
}

void TvFilterDistorted::PassParameters(TessalyEngine::Material* used)
{
    TvFilterMirrored::PassParameters(used);
    used->SetFloat(ParameterF(), value2);
}
} // namespace Game

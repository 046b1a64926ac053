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
float TvFilterDistorted::startValue = 0.0f;
float TvFilterOld::startValue = 0.0f;
float TvFilterOldMovie::startValue = 0.0f;
float TvFilterVcrDistortion::startValue = 0.0f;
float TvFilterVintage::startValue = 0.0f;

void TvFilterMirrored::Update()
{
    if (TessalyEngine::Application::GetIsPlaying())
        value = StartValue();
}

void TvFilterMirrored::PassParameters(TessalyEngine::Material* used)
{
    used->SetFloat(ParameterE(), value);
}

pravix::String* TvFilterDistorted::GetShaderName()
{
    return pravix::Literal<"Tv Filters/Distorted">();
}

void TvFilterDistorted::PassParameters(TessalyEngine::Material* used)
{
    TvFilterMirrored::PassParameters(used);
    used->SetFloat(ParameterF(), value2);
}

pravix::String* TvFilterOld::GetShaderName()
{
    return pravix::Literal<"Tv Filters/Old">();
}

pravix::String* TvFilterOldMovie::GetShaderName()
{
    return pravix::Literal<"Tv Filters/Old_Movie">();
}

pravix::String* TvFilterVcrDistortion::GetShaderName()
{
    return pravix::Literal<"Tv Filters/VCR Distortion">();
}

pravix::String* TvFilterVintage::GetShaderName()
{
    return pravix::Literal<"Tv Filters/Vintage">();
}
} // namespace Game

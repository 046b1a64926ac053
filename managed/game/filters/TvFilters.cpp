#include "managed/game/filters/TvFilters.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(TvFilter50s, Game::TvFilterBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Tv Filters/50s");
}

GAME_CLASS(TvFilter80s, Game::TvFilterBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Tv Filters/80s");
}

GAME_CLASS(TvFilterArtefact, Game::TvFilterBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Tv Filters/Artefact");
}

GAME_CLASS(TvFilterChromatical, Game::TvFilterBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Tv Filters/Chromatical");
}

GAME_CLASS(TvFilterCompressionFx, Game::TvFilterBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Tv Filters/Compression FX");
}

GAME_CLASS(TvFilterPlanetMars, Game::TvFilterBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Tv Filters/Planet Mars");
}

GAME_CLASS(TvFilterRgbDisplay, Game::TvFilterBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Tv Filters/RGB Display");
}

GAME_CLASS(TvFilterVideoflip, Game::TvFilterBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Tv Filters/Videoflip");
}

namespace Game
{
using TessalyEngine::Material;

pravix::String* TvFilter50s::GetShaderName()
{
    return pravix::Literal<"Tv Filters/50s">();
}

pravix::String* TvFilter80s::GetShaderName()
{
    return pravix::Literal<"Tv Filters/80s">();
}

pravix::String* TvFilterArtefact::GetShaderName()
{
    return pravix::Literal<"Tv Filters/Artefact">();
}

void TvFilterArtefact::PassParameters(Material* used)
{
    used->SetFloat(ParameterB(), value);
    used->SetFloat(ParameterC(), value2);
    used->SetFloat(ParameterD(), value3);
}

pravix::String* TvFilterChromatical::GetShaderName()
{
    return pravix::Literal<"Tv Filters/Chromatical">();
}

float TvFilterChromatical::GetTimeStep()
{
    return 2.0f * TessalyEngine::Time::GetDeltaTime();
}

pravix::String* TvFilterVideoflip::GetShaderName()
{
    return pravix::Literal<"Tv Filters/Videoflip">();
}
} // namespace Game

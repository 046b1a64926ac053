#include "managed/game/filters/TvFilterChromatical.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(TvFilterChromatical, Game::TvFilterBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Tv Filters/Chromatical");
}

namespace Game
{
pravix::String* TvFilterChromatical::GetShaderName()
{
    return pravix::Literal<"Tv Filters/Chromatical">();
}

float TvFilterChromatical::GetTimeStep()
{
    return 2.0f * TessalyEngine::Time::GetDeltaTime();
}
} // namespace Game

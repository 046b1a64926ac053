#include "managed/game/filters/TvFilterDistorted.h"

#include "managed/engine/Application.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(TvFilterDistorted, Game::TvFilterMirrored)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Tv Filters/Distorted");
}

namespace Game
{
void TvFilterDistorted::PassParameters(TessalyEngine::Material* used)
{
    TvFilterMirrored::PassParameters(used);
    used->SetFloat(ParameterF(), value2);
}
} // namespace Game

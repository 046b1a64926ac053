#include "managed/game/filters/TvFilterArtefact.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(TvFilterArtefact, Game::TvFilterBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Tv Filters/Artefact");
}

namespace Game
{
using TessalyEngine::Material;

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
} // namespace Game

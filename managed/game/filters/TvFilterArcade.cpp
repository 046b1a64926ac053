#include "managed/game/filters/TvFilterArcade.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Input.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(TvFilterArcade, Game::TvFilterBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Tv Filters/Arcade");
}

namespace Game
{
namespace
{
// Key codes of the chord that flips the switch.
constexpr int32_t kLeftAltKey = 308;
constexpr int32_t kSKey = 115;
} // namespace

bool TvFilterArcade::filtersOff = false;

pravix::String* TvFilterArcade::GetShaderName()
{
    return pravix::Literal<"Tv Filters/Arcade">();
}

void TvFilterArcade::PassParameters(TessalyEngine::Material* used)
{
    used->SetFloat(ParameterA(), fade);
}

void TvFilterArcade::Update()
{
    if (TessalyEngine::Input::GetKey(kLeftAltKey) && TessalyEngine::Input::GetKeyDown(kSKey))
        filtersOff = !filtersOff;
    if (filtersOff)
        fade = 0.0f;
}
} // namespace Game

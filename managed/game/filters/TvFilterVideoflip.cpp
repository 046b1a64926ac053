#include "managed/game/filters/TvFilterVideoflip.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(TvFilterVideoflip, Game::TvFilterBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Tv Filters/Videoflip");
}

namespace Game
{
pravix::String* TvFilterVideoflip::GetShaderName()
{
    return pravix::Literal<"Tv Filters/Videoflip">();
}
} // namespace Game

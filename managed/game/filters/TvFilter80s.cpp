#include "managed/game/filters/TvFilter80s.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(TvFilter80s, Game::TvFilterBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Tv Filters/80s");
}

namespace Game
{
pravix::String* TvFilter80s::GetShaderName()
{
    return pravix::Literal<"Tv Filters/80s">();
}
} // namespace Game

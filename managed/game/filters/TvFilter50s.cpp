#include "managed/game/filters/TvFilter50s.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(TvFilter50s, Game::TvFilterBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Tv Filters/50s");
}

namespace Game
{
pravix::String* TvFilter50s::GetShaderName()
{
    return pravix::Literal<"Tv Filters/50s">();
}
} // namespace Game

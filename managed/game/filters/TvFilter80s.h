#pragma once
#include "managed/game/filters/TvFilterBase.h"

namespace Game
{
// Game.TvFilter80s ("Tv Filters/80s").
class TvFilter80s : public TvFilterBase
{
    PRAVIX_OBJECT(TvFilter80s, TvFilterBase)
public:
    TvFilter80s() = default;

protected:
    pravix::String* GetShaderName() override;
};
} // namespace Game

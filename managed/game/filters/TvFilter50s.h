#pragma once
#include "managed/game/filters/TvFilterBase.h"

namespace Game
{
// Game.TvFilter50s ("Tv Filters/50s").
class TvFilter50s : public TvFilterBase
{
    PRAVIX_OBJECT(TvFilter50s, TvFilterBase)
public:
    TvFilter50s() = default;

protected:
    pravix::String* GetShaderName() override;
};
} // namespace Game

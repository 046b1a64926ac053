#pragma once
#include "managed/game/filters/TvFilterBase.h"

namespace Game
{
// Game.TvFilterVideoflip ("Tv Filters/Videoflip").
class TvFilterVideoflip : public TvFilterBase
{
    PRAVIX_OBJECT(TvFilterVideoflip, TvFilterBase)
public:
    TvFilterVideoflip() = default;

protected:
    pravix::String* GetShaderName() override;
};
} // namespace Game

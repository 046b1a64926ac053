#pragma once
#include "managed/game/filters/MirroredTvFilter.h"
#include "managed/game/filters/TvFilterMirrored.h"

namespace Game
{
// Game.TvFilterVintage ("Tv Filters/Vintage").
class TvFilterVintage : public MirroredTvFilter<TvFilterVintage>
{
    PRAVIX_OBJECT_THROUGH(TvFilterVintage, TvFilterMirrored, MirroredTvFilter)
public:
    TvFilterVintage() = default;

    static constexpr pravix::TextConstant<"Tv Filters/Vintage"> ShaderName{};
};
} // namespace Game

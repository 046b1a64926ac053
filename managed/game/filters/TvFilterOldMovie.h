#pragma once
#include "managed/game/filters/MirroredTvFilter.h"
#include "managed/game/filters/TvFilterMirrored.h"

namespace Game
{
// Game.TvFilterOldMovie ("Tv Filters/Old_Movie").
class TvFilterOldMovie : public MirroredTvFilter<TvFilterOldMovie>
{
    PRAVIX_OBJECT_THROUGH(TvFilterOldMovie, TvFilterMirrored, MirroredTvFilter)
public:
    TvFilterOldMovie() = default;

    static constexpr pravix::TextConstant<"Tv Filters/Old_Movie"> ShaderName{};
};
} // namespace Game

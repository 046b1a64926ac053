#pragma once
#include "managed/game/filters/MirroredTvFilter.h"
#include "managed/game/filters/TvFilterMirrored.h"

namespace Game
{
// Game.TvFilterOld ("Tv Filters/Old").
class TvFilterOld : public MirroredTvFilter<TvFilterOld>
{
    PRAVIX_OBJECT_THROUGH(TvFilterOld, TvFilterMirrored, MirroredTvFilter)
public:
    TvFilterOld() = default;

    static constexpr pravix::TextConstant<"Tv Filters/Old"> ShaderName{};
};
} // namespace Game

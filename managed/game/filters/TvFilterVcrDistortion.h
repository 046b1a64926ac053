#pragma once
#include "managed/game/filters/MirroredTvFilter.h"
#include "managed/game/filters/TvFilterMirrored.h"

namespace Game
{
// Game.TvFilterVcrDistortion ("Tv Filters/VCR Distortion").
class TvFilterVcrDistortion : public MirroredTvFilter<TvFilterVcrDistortion>
{
    PRAVIX_OBJECT_THROUGH(TvFilterVcrDistortion, TvFilterMirrored, MirroredTvFilter)
public:
    TvFilterVcrDistortion() = default;

    static constexpr pravix::TextConstant<"Tv Filters/VCR Distortion"> ShaderName{};
};
} // namespace Game

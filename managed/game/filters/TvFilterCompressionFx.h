#pragma once
#include "managed/game/filters/OneValueTvFilter.h"
#include "managed/game/filters/TvFilterBase.h"

namespace Game
{
// Game.TvFilterCompressionFx ("Tv Filters/Compression FX"): one value, parameter C.
class TvFilterCompressionFx : public OneValueTvFilter<TvFilterCompressionFx>
{
    PRAVIX_OBJECT_THROUGH(TvFilterCompressionFx, TvFilterBase, OneValueTvFilter)
public:
    TvFilterCompressionFx() = default;

    static constexpr pravix::TextConstant<"Tv Filters/Compression FX"> ShaderName{};
    static constexpr auto Parameter = ParameterC;

    PRAVIX_FIELD(value, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game

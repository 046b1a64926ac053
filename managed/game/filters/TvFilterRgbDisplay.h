#pragma once
#include "managed/game/filters/OneValueTvFilter.h"
#include "managed/game/filters/TvFilterBase.h"

namespace Game
{
// Game.TvFilterRgbDisplay ("Tv Filters/RGB Display"): one value, parameter E.
class TvFilterRgbDisplay : public OneValueTvFilter<TvFilterRgbDisplay>
{
    PRAVIX_OBJECT_THROUGH(TvFilterRgbDisplay, TvFilterBase, OneValueTvFilter)
public:
    TvFilterRgbDisplay() = default;

    static constexpr pravix::TextConstant<"Tv Filters/RGB Display"> ShaderName{};
    static constexpr auto Parameter = ParameterE;

    PRAVIX_FIELD(value, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game

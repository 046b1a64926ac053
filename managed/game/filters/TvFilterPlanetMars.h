#pragma once
#include "managed/game/filters/OneValueTvFilter.h"
#include "managed/game/filters/TvFilterBase.h"

namespace Game
{
// Game.TvFilterPlanetMars ("Tv Filters/Planet Mars"): one value, parameter E.
class TvFilterPlanetMars : public OneValueTvFilter<TvFilterPlanetMars>
{
    PRAVIX_OBJECT_THROUGH(TvFilterPlanetMars, TvFilterBase, OneValueTvFilter)
public:
    TvFilterPlanetMars() = default;

    static constexpr pravix::TextConstant<"Tv Filters/Planet Mars"> ShaderName{};
    static constexpr auto Parameter = ParameterE;

    PRAVIX_FIELD(value, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game

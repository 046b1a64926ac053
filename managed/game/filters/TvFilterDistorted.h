#pragma once
#include "managed/game/filters/MirroredTvFilter.h"
#include "managed/game/filters/TvFilterBase.h"
#include "managed/game/filters/TvFilterMirrored.h"

namespace Game
{
// Game.TvFilterDistorted ("Tv Filters/Distorted"): a second value, parameter F.
class TvFilterDistorted : public MirroredTvFilter<TvFilterDistorted>
{
    PRAVIX_OBJECT_THROUGH(TvFilterDistorted, TvFilterMirrored, MirroredTvFilter)
public:
    TvFilterDistorted() = default;

    static constexpr pravix::TextConstant<"Tv Filters/Distorted"> ShaderName{};

    PRAVIX_FIELD(value2, pravix::kFieldPublic, float) = 0.002f;

protected:
    void PassParameters(TessalyEngine::Material* used) override;
};
} // namespace Game

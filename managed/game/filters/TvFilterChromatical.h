#pragma once
#include "managed/game/filters/TvFilterBase.h"

namespace Game
{
// Game.TvFilterChromatical ("Tv Filters/Chromatical"): its time runs at twice the frame time, and it
// passes the screen's size rather than the image's.
class TvFilterChromatical : public TvFilterBase
{
    PRAVIX_OBJECT(TvFilterChromatical, TvFilterBase)
public:
    TvFilterChromatical() = default;

protected:
    pravix::String* GetShaderName() override;
    float GetTimeStep() override;
    SizeVector GetSizeVector() override { return SizeVector::kScreenSize; }
};
} // namespace Game

#pragma once
#include "managed/game/filters/TvFilterBase.h"

namespace Game
{
// Game.TvFilterArcade ("Tv Filters/Arcade"): its fade is the shader's parameter A. It owns the switch that
// turns the filters off, which other behaviours read and the boot code clears; Alt held with S flips it,
// and while it is on the fade stays at 0.
class TvFilterArcade : public TvFilterBase
{
    PRAVIX_OBJECT(TvFilterArcade, TvFilterBase)
public:
    TvFilterArcade() = default;

    PRAVIX_MESSAGE(void, Update);

    float GetStrength() override { return fade; }
    void SetStrength(float strength) override { fade = strength; }

    static bool filtersOff;
    PRAVIX_FIELD(fade, pravix::kFieldPublic, float) = 1.0f;

protected:
    pravix::String* GetShaderName() override;
    void PassParameters(TessalyEngine::Material* used) override;
};
} // namespace Game

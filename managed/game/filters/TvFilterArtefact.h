#pragma once
#include "managed/game/filters/TvFilterBase.h"

namespace Game
{
// Game.TvFilterArtefact ("Tv Filters/Artefact"): three values, parameters B, C and D.
class TvFilterArtefact : public TvFilterBase
{
    PRAVIX_OBJECT(TvFilterArtefact, TvFilterBase)
public:
    TvFilterArtefact() = default;

    float GetStrength() override { return value; }
    void SetStrength(float strength) override { value = strength; }

    PRAVIX_FIELD(value, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(value2, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(value3, pravix::kFieldPublic, float) = 1.0f;

protected:
    pravix::String* GetShaderName() override;
    void PassParameters(TessalyEngine::Material* used) override;
};
} // namespace Game

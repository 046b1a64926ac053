#pragma once
#include "managed/game/filters/TvFilterBase.h"

namespace Game
{
// A filter whose first parameter, `value` (the shader's parameter E), each class mirrors in a static of
// its own: Start copies the value there, and in play every frame copies it back, so that during play the
// value stays at what it was at the last Start of any filter of the class. These filters pass no size.
class TvFilterMirrored : public TvFilterBase
{
    PRAVIX_OBJECT(TvFilterMirrored, TvFilterBase)
public:
    TvFilterMirrored() = default;

    PRAVIX_MESSAGE(void, Update);

    float GetStrength() override { return value; }
    void SetStrength(float strength) override { value = strength; }

    PRAVIX_FIELD(value, pravix::kFieldPublic, float) = 1.0f;

protected:
    // The class's own static.
    virtual float& StartValue() = 0;
    void KeepStartValues() override { StartValue() = value; }
    void PassParameters(TessalyEngine::Material* used) override;
    SizeVector GetSizeVector() override { return SizeVector::kNoSize; }
};
} // namespace Game

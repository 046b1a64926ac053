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

// Game.TvFilterDistorted ("Tv Filters/Distorted"): a second value, parameter F.
class TvFilterDistorted : public TvFilterMirrored
{
    PRAVIX_OBJECT(TvFilterDistorted, TvFilterMirrored)
public:
    TvFilterDistorted() = default;

    static float startValue;
    PRAVIX_FIELD(value2, pravix::kFieldPublic, float) = 0.002f;

protected:
    float& StartValue() override { return startValue; }
    pravix::String* GetShaderName() override;
    void PassParameters(TessalyEngine::Material* used) override;
};

// Game.TvFilterOld ("Tv Filters/Old").
class TvFilterOld : public TvFilterMirrored
{
    PRAVIX_OBJECT(TvFilterOld, TvFilterMirrored)
public:
    TvFilterOld() = default;

    static float startValue;

protected:
    float& StartValue() override { return startValue; }
    pravix::String* GetShaderName() override;
};

// Game.TvFilterOldMovie ("Tv Filters/Old_Movie").
class TvFilterOldMovie : public TvFilterMirrored
{
    PRAVIX_OBJECT(TvFilterOldMovie, TvFilterMirrored)
public:
    TvFilterOldMovie() = default;

    static float startValue;

protected:
    float& StartValue() override { return startValue; }
    pravix::String* GetShaderName() override;
};

// Game.TvFilterVcrDistortion ("Tv Filters/VCR Distortion").
class TvFilterVcrDistortion : public TvFilterMirrored
{
    PRAVIX_OBJECT(TvFilterVcrDistortion, TvFilterMirrored)
public:
    TvFilterVcrDistortion() = default;

    static float startValue;

protected:
    float& StartValue() override { return startValue; }
    pravix::String* GetShaderName() override;
};

// Game.TvFilterVintage ("Tv Filters/Vintage").
class TvFilterVintage : public TvFilterMirrored
{
    PRAVIX_OBJECT(TvFilterVintage, TvFilterMirrored)
public:
    TvFilterVintage() = default;

    static float startValue;

protected:
    float& StartValue() override { return startValue; }
    pravix::String* GetShaderName() override;
};
} // namespace Game

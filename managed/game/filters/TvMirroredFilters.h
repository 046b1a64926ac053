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

// What each mirroring filter class adds to the mirrored filter: the static of its own, and the shader of
// Self's ShaderName. No managed class of its own: each filter's managed base stays TvFilterMirrored.
template <class Self> class MirroredTvFilter : public TvFilterMirrored
{
public:
    MirroredTvFilter() = default;
    explicit MirroredTvFilter(pravix::NoInitTag tag) : TvFilterMirrored(tag) {}

    static inline float startValue = 0.0f;

protected:
    float& StartValue() override { return startValue; }
    pravix::String* GetShaderName() override { return Self::ShaderName(); }
};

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

// Game.TvFilterOld ("Tv Filters/Old").
class TvFilterOld : public MirroredTvFilter<TvFilterOld>
{
    PRAVIX_OBJECT_THROUGH(TvFilterOld, TvFilterMirrored, MirroredTvFilter)
public:
    TvFilterOld() = default;

    static constexpr pravix::TextConstant<"Tv Filters/Old"> ShaderName{};
};

// Game.TvFilterOldMovie ("Tv Filters/Old_Movie").
class TvFilterOldMovie : public MirroredTvFilter<TvFilterOldMovie>
{
    PRAVIX_OBJECT_THROUGH(TvFilterOldMovie, TvFilterMirrored, MirroredTvFilter)
public:
    TvFilterOldMovie() = default;

    static constexpr pravix::TextConstant<"Tv Filters/Old_Movie"> ShaderName{};
};

// Game.TvFilterVcrDistortion ("Tv Filters/VCR Distortion").
class TvFilterVcrDistortion : public MirroredTvFilter<TvFilterVcrDistortion>
{
    PRAVIX_OBJECT_THROUGH(TvFilterVcrDistortion, TvFilterMirrored, MirroredTvFilter)
public:
    TvFilterVcrDistortion() = default;

    static constexpr pravix::TextConstant<"Tv Filters/VCR Distortion"> ShaderName{};
};

// Game.TvFilterVintage ("Tv Filters/Vintage").
class TvFilterVintage : public MirroredTvFilter<TvFilterVintage>
{
    PRAVIX_OBJECT_THROUGH(TvFilterVintage, TvFilterMirrored, MirroredTvFilter)
public:
    TvFilterVintage() = default;

    static constexpr pravix::TextConstant<"Tv Filters/Vintage"> ShaderName{};
};
} // namespace Game

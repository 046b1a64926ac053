#pragma once
#include "managed/game/filters/TvFilterBase.h"

namespace Game
{
// The filters that pass the size of the image they filter (Chromatical: of the screen), told apart only by
// their shaders and parameters.

// What the filters of one value share: the value is their strength and goes to Self's Parameter, and their
// shader is Self's ShaderName. No managed class of its own: each filter's managed base stays TvFilterBase,
// and each stores its own value.
template <class Self> class OneValueTvFilter : public TvFilterBase
{
public:
    OneValueTvFilter() = default;
    explicit OneValueTvFilter(pravix::NoInitTag tag) : TvFilterBase(tag) {}

    float GetStrength() override { return Me().value; }
    void SetStrength(float strength) override { Me().value = strength; }

protected:
    pravix::String* GetShaderName() override { return Self::ShaderName(); }
    void PassParameters(TessalyEngine::Material* used) override { used->SetFloat(Self::Parameter(), Me().value); }

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

// Game.TvFilter50s ("Tv Filters/50s").
class TvFilter50s : public TvFilterBase
{
    PRAVIX_OBJECT(TvFilter50s, TvFilterBase)
public:
    TvFilter50s() = default;

protected:
    pravix::String* GetShaderName() override;
};

// Game.TvFilter80s ("Tv Filters/80s").
class TvFilter80s : public TvFilterBase
{
    PRAVIX_OBJECT(TvFilter80s, TvFilterBase)
public:
    TvFilter80s() = default;

protected:
    pravix::String* GetShaderName() override;
};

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

// Game.TvFilterCompressionFx ("Tv Filters/Compression FX"): one value, parameter C.
class TvFilterCompressionFx : public OneValueTvFilter<TvFilterCompressionFx>
{
    PRAVIX_OBJECT_THROUGH(TvFilterCompressionFx, TvFilterBase, OneValueTvFilter)
public:
    TvFilterCompressionFx() = default;

    static constexpr pravix::TextConstant<"Tv Filters/Compression FX"> ShaderName{};
    static pravix::String* Parameter() { return ParameterC(); }

    PRAVIX_FIELD(value, pravix::kFieldPublic, float) = 1.0f;
};

// Game.TvFilterPlanetMars ("Tv Filters/Planet Mars"): one value, parameter E.
class TvFilterPlanetMars : public OneValueTvFilter<TvFilterPlanetMars>
{
    PRAVIX_OBJECT_THROUGH(TvFilterPlanetMars, TvFilterBase, OneValueTvFilter)
public:
    TvFilterPlanetMars() = default;

    static constexpr pravix::TextConstant<"Tv Filters/Planet Mars"> ShaderName{};
    static pravix::String* Parameter() { return ParameterE(); }

    PRAVIX_FIELD(value, pravix::kFieldPublic, float) = 1.0f;
};

// Game.TvFilterRgbDisplay ("Tv Filters/RGB Display"): one value, parameter E.
class TvFilterRgbDisplay : public OneValueTvFilter<TvFilterRgbDisplay>
{
    PRAVIX_OBJECT_THROUGH(TvFilterRgbDisplay, TvFilterBase, OneValueTvFilter)
public:
    TvFilterRgbDisplay() = default;

    static constexpr pravix::TextConstant<"Tv Filters/RGB Display"> ShaderName{};
    static pravix::String* Parameter() { return ParameterE(); }

    PRAVIX_FIELD(value, pravix::kFieldPublic, float) = 1.0f;
};

// Game.TvFilterVideoflip ("Tv Filters/Videoflip").
class TvFilterVideoflip : public TvFilterBase
{
    PRAVIX_OBJECT(TvFilterVideoflip, TvFilterBase)
public:
    TvFilterVideoflip() = default;

protected:
    pravix::String* GetShaderName() override;
};
} // namespace Game

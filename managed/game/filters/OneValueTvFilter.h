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
} // namespace Game

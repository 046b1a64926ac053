#pragma once
#include "managed/game/filters/TvFilterMirrored.h"

namespace Game
{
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
} // namespace Game

#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/Shaders/KeywordBitSet.h"

// The shader variants a project wants ready before play. Warming the collection up draws one
// zero-area triangle with each variant, so that the device compiles its programs and builds its
// states then rather than on the first frame that needs them. Main thread only.
class ShaderVariantCollection
{
public:
    struct Variant
    {
        KeywordBitSet keywords;
        // The light mode a pass must have; values outside the light modes name no pass.
        int32_t passType;
    };
    // By shader instance id, in id order.
    using VariantMap = std::map<int32_t, std::vector<Variant>>;

    // Once per collection: later calls do nothing. Every failure only draws less.
    void WarmUp();
    bool IsWarmedUp() const { return m_WarmedUp; }

    VariantMap m_Shaders;

private:
    bool m_WarmedUp = false;
};

// The vertex layout the warm-up draws with (position, normal, colour, two UV sets, tangent), registered at
// the shader module's start-up.
void RegisterWarmUpVertexLayout();

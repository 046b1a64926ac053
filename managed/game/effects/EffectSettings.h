#pragma once
#include <type_traits>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Vector4.h"

namespace Game
{
// The eight values a configured action hands its effect unchanged: four single settings, then a block of four.
// Zero until the action's stored data gives them values.
struct EffectSettings
{
    PRAVIX_VALUE_TYPE(EffectSettings)

    float first = 0;
    float second = 0;
    float third = 0;
    float fourth = 0;
    TessalyEngine::Vector4 block;
};

static_assert(std::is_standard_layout_v<EffectSettings> && sizeof(EffectSettings) == 32);
} // namespace Game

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

    PRAVIX_FIELD(first, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(second, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(third, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(fourth, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(block, pravix::kFieldPublic, TessalyEngine::Vector4);
};

static_assert(std::is_standard_layout_v<EffectSettings> && sizeof(EffectSettings) == 32);
} // namespace Game

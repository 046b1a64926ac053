#pragma once
#include <cstdint>
#include <type_traits>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

namespace TessalyEngine
{
// TessalyEngine.LayerMask: one bit per layer 0 to 31.
struct LayerMask
{
    PRAVIX_VALUE_TYPE(LayerMask)

    PRAVIX_FIELD(mask, pravix::kFieldPublic, int32_t) = 0;

    static constexpr LayerMask FromInt(int32_t mask)
    {
        LayerMask result;
        result.mask = mask;
        return result;
    }
    static constexpr int32_t ToInt(LayerMask mask) { return mask.mask; }
    // Through an internal call: the layer's index, -1 when no layer has the name.
    static int32_t NameToLayer(pravix::String* layerName);
};

static_assert(std::is_standard_layout_v<LayerMask> && sizeof(LayerMask) == 4);
} // namespace TessalyEngine

#pragma once
#include <cstdint>
#include <type_traits>

#include "Platform/Pravix/ClassBuilder.h"

namespace TessalyEngine
{
// TessalyEngine.IntegerSpan: a start and a length.
struct IntegerSpan
{
    PRAVIX_VALUE_TYPE(IntegerSpan)

    PRAVIX_FIELD(start, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(length, pravix::kFieldPublic, int32_t) = 0;

    // Wraps on 32 bits.
    constexpr int32_t GetEnd() const
    {
        return static_cast<int32_t>(static_cast<uint32_t>(start) + static_cast<uint32_t>(length));
    }
};

static_assert(std::is_standard_layout_v<IntegerSpan> && sizeof(IntegerSpan) == 8);
} // namespace TessalyEngine

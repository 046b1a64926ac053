#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Color.h"

namespace TessalyEngine
{
// TessalyEngine.Color32: four bytes r, g, b, a; as a little-endian word r is the lowest byte.
struct Color32
{
    PRAVIX_VALUE_TYPE(Color32)

    PRAVIX_FIELD(r, pravix::kFieldPublic, uint8_t) = 0;
    PRAVIX_FIELD(g, pravix::kFieldPublic, uint8_t) = 0;
    PRAVIX_FIELD(b, pravix::kFieldPublic, uint8_t) = 0;
    PRAVIX_FIELD(a, pravix::kFieldPublic, uint8_t) = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t inR, uint8_t inG, uint8_t inB, uint8_t inA) : r(inR), g(inG), b(inB), a(inA) {}

    // Each component clamped to [0, 1], times 255, truncated: no rounding; not-a-number gives 0.
    static Color32 FromColor(Color c);
    static constexpr Color ToColor(Color32 c)
    {
        return Color(static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f,
                     static_cast<float>(c.b) / 255.0f, static_cast<float>(c.a) / 255.0f);
    }

    pravix::String* ToString() const;
};

static_assert(std::is_standard_layout_v<Color32> && sizeof(Color32) == 4 && offsetof(Color32, a) == 3);
} // namespace TessalyEngine

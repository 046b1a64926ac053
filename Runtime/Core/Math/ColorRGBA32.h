#pragma once
#include <cstdint>
#include <type_traits>

// An 8-bit-per-channel colour.
struct ColorRGBA32
{
    uint8_t r;
    uint8_t g;
    uint8_t b;
    uint8_t a;

    ColorRGBA32() = default;
    constexpr ColorRGBA32(uint8_t inR, uint8_t inG, uint8_t inB, uint8_t inA) : r(inR), g(inG), b(inB), a(inA) {}

    friend constexpr bool operator==(const ColorRGBA32&, const ColorRGBA32&) = default;
};

static_assert(std::is_standard_layout_v<ColorRGBA32> && sizeof(ColorRGBA32) == 4);

#pragma once
#include <cstdint>

// The style a font renders its glyphs in; bold and italic are synthesised from the regular outlines.
enum FontStyle : int32_t
{
    kStyleNormal = 0,
    kStyleBold = 1,
    kStyleItalic = 2,
    kStyleBoldAndItalic = 3,
};

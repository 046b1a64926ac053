#pragma once
#include "Runtime/Core/Math/ColorRGBA32.h"

// Reads an HTML colour: one of the common colour names (any ASCII case) or "#" with 3, 4, 6 or 8 hex
// digits (red, green, blue, optional alpha). `out` starts as opaque white, so alpha is 255 unless
// given; false when the text is neither.
bool ParseHtmlColor(const char* text, ColorRGBA32& out);

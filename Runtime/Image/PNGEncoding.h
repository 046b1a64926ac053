#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Image/ImageView.h"

// Which of the image's rows becomes the PNG's first: views hold the picture's bottom row first, so a
// picture is written last row first; memory laid out top row first is written as it stands.
enum PNGRowOrder
{
    kPNGLastRowFirst,
    kPNGFirstRowFirst,
};

// Encodes the image as an 8-bit PNG, appending to buffer: RGBA when its format has alpha, else RGB,
// converted first unless it already is that format. False, with nothing usable in buffer, when the image
// has no data, its format has no conversion or the encoder wrote nothing.
bool EncodeImageToPNG(const ImageView& image, dynamic_array<uint8_t>& buffer, PNGRowOrder order = kPNGLastRowFirst);

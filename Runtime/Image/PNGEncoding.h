#pragma once
#include <string>

#include "Runtime/Image/ImageView.h"

// Which of the image's rows becomes the PNG's first: views hold the picture's bottom row first, so a
// picture is written last row first; memory laid out top row first is written as it stands.
enum PNGRowOrder
{
    kPNGLastRowFirst,
    kPNGFirstRowFirst,
};

// Encodes the image as an 8-bit RGB PNG (alpha dropped), appending to encoded. False, with nothing
// usable in encoded, when the image has no data or a format without a conversion to RGB.
bool EncodeImageAsRGBPNG(const ImageView& image, PNGRowOrder order, std::string& encoded);

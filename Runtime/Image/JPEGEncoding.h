#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Image/ImageView.h"

// Encodes the image as a baseline RGB JPEG of the quality (clamped to 1-100 by the library), appending to
// buffer; rows are written last stored row first, so the file is top-down. False when the image has no
// data, its format has no conversion to RGB24 or nothing was written.
bool EncodeImageToJPG(const ImageView& image, dynamic_array<uint8_t>& buffer, int32_t quality);

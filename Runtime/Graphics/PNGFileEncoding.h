#pragma once
#include "Runtime/Image/ImageView.h"

// Encodes the image as EncodeImageToPNG does and writes the whole file to the path through the file
// system. False when nothing was encoded or the file could not be written completely.
bool EncodeImageToPNGFile(const ImageView& image, const char* path);

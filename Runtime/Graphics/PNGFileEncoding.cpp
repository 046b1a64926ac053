#include "Runtime/Graphics/PNGFileEncoding.h"

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Image/PNGEncoding.h"

bool EncodeImageToPNGFile(const ImageView& image, const char* path)
{
    dynamic_array<uint8_t> encoded(kMemTempAlloc);
    return EncodeImageToPNG(image, encoded) && WriteBytesToFile(encoded.data(), encoded.size(), path);
}

#include "tools/Content/PngImage.h"

#include <png.h>

#include <cstring>

#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Files/FileUtilities.h"

bool DecodePngFile(const char* path, int32_t maxSize, PngImage& image, std::string& error)
{
    if (!FileExists(path))
    {
        error = FormatToString("Could not read '%s'.", path);
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    // Both calls free what libpng holds when they fail.
    if (png_image_begin_read_from_file(&png, path) == 0)
    {
        error = FormatToString("'%s' does not decode as a PNG: %s", path, png.message);
        return false;
    }
    if (png.width > uint32_t(maxSize) || png.height > uint32_t(maxSize))
    {
        error = FormatToString("'%s' is %ux%u: a texture is at most %d pixels on a side", path, png.width, png.height,
                               maxSize);
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    image.width = int32_t(png.width);
    image.height = int32_t(png.height);
    image.rgba.assign(PNG_IMAGE_SIZE(png), 0);
    // A negative stride fills the buffer from its last row up: the picture's bottom row comes first.
    const png_int_32 stride = -png_int_32(PNG_IMAGE_ROW_STRIDE(png));
    if (png_image_finish_read(&png, nullptr, image.rgba.data(), stride, nullptr) == 0)
    {
        error = FormatToString("'%s' does not decode as a PNG: %s", path, png.message);
        image = PngImage();
        return false;
    }
    return true;
}

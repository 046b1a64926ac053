#include "Classes/Tessaly/tests/Screenshot.h"

#include <png.h>

bool ReadScreenshot(const std::string& path, Screenshot& image, std::string& error)
{
    png_image png = {};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0)
    {
        error = png.message;
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    image.width = png.width;
    image.height = png.height;
    image.rgba.assign(PNG_IMAGE_SIZE(png), 0);
    if (png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr) == 0)
    {
        error = png.message;
        return false;
    }
    return true;
}

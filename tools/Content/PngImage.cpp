#include "tools/Content/PngImage.h"

#include <cstdio>
#include <memory>

#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Image/PngDecoder.h"

namespace
{
size_t ReadFromFile(void* file, void* buffer, size_t byteCount)
{
    return std::fread(buffer, 1, byteCount, static_cast<std::FILE*>(file));
}
} // namespace

bool DecodePngFile(const char* path, int32_t maxSize, PngImage& image, std::string& error)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path, "rb"), &std::fclose);
    if (file == nullptr)
    {
        error = FormatToString("Could not read '%s'.", path);
        return false;
    }
    PngDecoder decoder;
    // A damaged source is refused, where the runtime would use what a chunk with a bad CRC holds.
    decoder.SetStrict(true);
    decoder.Open(file.get(), &ReadFromFile);
    const auto refuse = [&]
    {
        error = FormatToString("'%s' does not decode as a PNG", path);
        image = PngImage();
        return false;
    };
    if (decoder.HasError())
        return refuse();
    if (decoder.GetWidth() > maxSize || decoder.GetHeight() > maxSize)
    {
        error = FormatToString("'%s' is %dx%d: a texture is at most %d pixels on a side", path, decoder.GetWidth(),
                               decoder.GetHeight(), maxSize);
        return false;
    }
    image.width = decoder.GetWidth();
    image.height = decoder.GetHeight();
    image.rgba.assign(size_t(image.width) * size_t(image.height) * 4, 0);
    decoder.Decode(image.rgba.data(), image.width * 4, true, kTexFormatRGBA32);
    return !decoder.HasError() || refuse();
}

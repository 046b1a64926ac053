#include "Classes/Display/Screenshot.h"

#include <png.h>

#include <cstdio>

#include "Classes/Display/DisplayManager.h"
#include "Platform/iOS/GLES/EAGLLayer.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Player/RenderingAPISelection.h"

namespace
{
PresentedFrameReader s_MetalReader = nullptr;

bool ReadGLESFrame(const DisplayConnection& display, int& width, int& height, std::vector<uint8_t>& rgba)
{
    const TessalyDisplaySurfaceGLES* surface = display.surfaceGLES();
    if (!surface || !surface->layer)
        return false;
    ios::PresentedFrame frame = surface->layer->CopyPresentedFrame();
    if (frame.sequence == 0)
        return false;
    width = frame.width;
    height = frame.height;
    rgba = std::move(frame.rgba);
    return true;
}

bool WritePNG(const char* path, int width, int height, const std::vector<uint8_t>& rgba)
{
    FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    if (png && info && setjmp(png_jmpbuf(png)) == 0)
    {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int row = 0; row < height; ++row)
            png_write_row(png, &rgba[static_cast<size_t>(row) * width * 4]);
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // A failed close loses buffered bytes: the file is not written.
    if (std::fclose(file) != 0)
        ok = false;
    if (!ok)
        std::remove(path);
    return ok;
}
} // namespace

void RegisterPresentedFrameReader(int api, PresentedFrameReader reader)
{
    if (api == kRenderingAPIMetal)
        s_MetalReader = reader;
}

bool WriteLastPresentedFrameAsPNG(const char* path)
{
    DisplayConnection* display = DisplayManager::Instance().mainDisplay();
    const TessalyDisplaySurfaceBase* surface = display ? display->surface() : nullptr;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    bool read = false;
    if (surface && surface->api == kRenderingAPIMetal)
        read = s_MetalReader && s_MetalReader(*display, width, height, rgba);
    else if (surface)
        read = ReadGLESFrame(*display, width, height, rgba);
    if (!read || width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
    {
        ErrorString(
            FormatToString("Cannot write screenshot %s: the main display has presented no frame", path).c_str());
        return false;
    }
    if (!WritePNG(path, width, height, rgba))
    {
        ErrorString(FormatToString("Failed to write screenshot %s", path).c_str());
        return false;
    }
    return true;
}

#include "Classes/Display/Screenshot.h"

#include <png.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Classes/Display/DisplayManager.h"
#include "Classes/Display/DisplaySurfaceGLES.h"
#include "Platform/iOS/GLES/EAGLLayer.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLESExports.h"
#include "Runtime/Graphics/Image/ImageBlit.h"
#include "Runtime/Player/RenderingAPISelection.h"

namespace
{
PresentedFrameReader s_MetalReader = nullptr;

// The picture is what the OpenGL ES device reads back of the surface it presented: the system surface
// the rendering was copied into, or the rendering surface itself when it is the system one.
bool ReadGLESFrame(const DisplayConnection& display, int& width, int& height, std::vector<uint8_t>& rgba)
{
    const TessalyDisplaySurfaceGLES* surface = display.surfaceGLES();
    if (!surface || !surface->layer || surface->layer->CopyPresentedFrame().sequence == 0)
        return false;
    const bool copied = surface->systemColorBuffer != nullptr;
    RenderSurfaceBase* color = copied ? surface->systemColorBuffer : surface->engineColorBuffer;
    RenderSurfaceBase* depth = copied ? surface->systemDepthBuffer : surface->engineDepthBuffer;
    if (!color || color->width <= 0 || color->height <= 0)
        return false;
    ScopedCurrentContext scope(surface);
    width = color->width;
    height = color->height;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * height);
    if (!EngineGLESReadbackSurface(color, depth, bottomUp.data()))
        return false;
    rgba.resize(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[rowBytes * y], &bottomUp[rowBytes * (height - 1 - y)], rowBytes);
    return true;
}

void AppendToString(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

bool EncodeOpaquePNG(int width, int height, const std::vector<uint8_t>& rgba, std::string& encoded)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    bool ok = false;
    if (png && info && setjmp(png_jmpbuf(png)) == 0)
    {
        png_set_write_fn(png, &encoded, AppendToString, nullptr);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y)
        {
            // The blit only reads its source view.
            ImageView source, opaque;
            source.Init(kTexFormatRGBA32, width, 1, width * 4,
                        const_cast<uint8_t*>(&rgba[static_cast<size_t>(y) * width * 4]));
            opaque.Init(kTexFormatRGB24, width, 1, width * 3, row.data());
            ImageBlit(opaque, source);
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    return ok;
}

bool WriteAll(int fd, const std::string& data)
{
    for (size_t written = 0; written < data.size();)
    {
        const ssize_t n = write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

std::string ErrnoText(int error)
{
    return std::strerror(error);
}

// A device or a pipe cannot be replaced: the bytes go straight into it.
bool WriteIntoSpecialFile(const char* path, const std::string& data, std::string& reason)
{
    const int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
    {
        reason = ErrnoText(errno);
        return false;
    }
    const bool written = WriteAll(fd, data);
    const int writeError = errno;
    if (close(fd) != 0 && written)
    {
        reason = ErrnoText(errno);
        return false;
    }
    if (!written)
        reason = ErrnoText(writeError);
    return written;
}

// The picture is made whole in a new file beside the target and renamed over it, so a failure leaves
// no half picture and never removes a file this writer did not make.
bool ReplaceRegularFile(const std::string& target, const struct stat* existing, const std::string& data,
                        std::string& reason)
{
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt)
    {
        temporary = target + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt >= 16))
        {
            reason = ErrnoText(errno);
            return false;
        }
    }
    bool ok = WriteAll(fd, data) && (existing == nullptr || fchmod(fd, existing->st_mode & 07777) == 0);
    int error = ok ? 0 : errno;
    if (close(fd) != 0 && ok)
    {
        ok = false;
        error = errno;
    }
    if (ok && rename(temporary.c_str(), target.c_str()) != 0)
    {
        ok = false;
        error = errno;
    }
    if (!ok)
    {
        unlink(temporary.c_str());
        reason = ErrnoText(error);
    }
    return ok;
}

bool WriteFileContents(const char* path, const std::string& data, std::string& reason)
{
    struct stat info
    {
    };
    if (stat(path, &info) != 0)
    {
        if (errno != ENOENT)
        {
            reason = ErrnoText(errno);
            return false;
        }
        return ReplaceRegularFile(path, nullptr, data, reason);
    }
    if (S_ISDIR(info.st_mode))
    {
        reason = ErrnoText(EISDIR);
        return false;
    }
    if (!S_ISREG(info.st_mode))
        return WriteIntoSpecialFile(path, data, reason);
    // Through a symbolic link the file it names is replaced, and the link stays.
    char resolved[PATH_MAX];
    if (realpath(path, resolved) == nullptr)
    {
        reason = ErrnoText(errno);
        return false;
    }
    return ReplaceRegularFile(resolved, &info, data, reason);
}
} // namespace

void RegisterPresentedFrameReader(int api, PresentedFrameReader reader)
{
    if (api == kRenderingAPIMetal)
        s_MetalReader = reader;
}

bool WriteLastPresentedFrameAsPNG(const char* path, std::string& reason)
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
        reason = "the main display has presented no frame";
        return false;
    }
    std::string encoded;
    if (!EncodeOpaquePNG(width, height, rgba, encoded))
    {
        reason = "the frame could not be encoded";
        return false;
    }
    return WriteFileContents(path, encoded, reason);
}

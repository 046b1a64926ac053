#include "Classes/Display/Screenshot.h"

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
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLESExports.h"
#include "Runtime/Image/ImageBlit.h"
#include "Runtime/Image/PNGEncoding.h"

namespace
{
PresentedFrameReader s_MetalReader = nullptr;

// The picture is what the OpenGL ES device reads back of the surface it presented: the system surface
// the rendering was copied into, or the rendering surface itself when it is the system one.
bool ReadGLESFrame(const DisplayConnection& display, int& width, int& height, std::vector<uint8_t>& rgba)
{
    const TessalyDisplaySurfaceGLES* surface = display.surfaceGLES();
    if (!surface || !surface->layer || surface->layer->PresentedSequence() == 0)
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

// The presented frame's memory holds its top row first.
bool EncodeOpaquePNG(int width, int height, const std::vector<uint8_t>& rgba, std::string& encoded)
{
    // The encoder only reads its source view; the frame's alpha is dropped before it.
    ImageView frame;
    frame.Init(kTexFormatRGBA32, width, height, width * 4, const_cast<uint8_t*>(rgba.data()));
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * 3 * static_cast<size_t>(height));
    ImageView opaque;
    opaque.Init(kTexFormatRGB24, width, height, width * 3, rgb.data());
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    if (!BlitImagePixels(frame, opaque, kBlitFilterNone) || !EncodeImageToPNG(opaque, bytes, kPNGFirstRowFirst))
        return false;
    encoded.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return true;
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

void RegisterPresentedFrameReader(TessalyRenderingAPI api, PresentedFrameReader reader)
{
    if (api == kRenderingAPIMetal)
        s_MetalReader = reader;
}

bool WriteLastPresentedFrameAsPNG(const char* path, std::string& reason)
{
    // The frame step only hands its present on: the render and GPU threads must have shown it first.
    if (GfxDevice* device = GfxDeviceInstance())
        device->FinishRendering();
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

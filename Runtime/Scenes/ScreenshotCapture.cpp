#include "Runtime/Scenes/ScreenshotCapture.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/EngineThread.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/PNGFileEncoding.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Image/ImageBlit.h"
#include "Runtime/Scenes/ScreenshotRenderingService.h"

namespace screenshotdetail
{
constexpr int kAnisotropicLimit = 16;
constexpr int64_t kMaxImageBytes = 0x7FFFFFFF;

// 32-bit pixels of four 8-bit channels, bottom row first.
struct CapturedImage
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;

    void Init(int32_t w, int32_t h)
    {
        width = w;
        height = h;
        pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    }
    uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(pixels.data()); }
};

struct StoreJob
{
    std::string path;
    CapturedImage image;
};

struct PendingScreenshotRequest
{
    char* path = nullptr;
    int32_t superSize = 0;
};

PendingScreenshotRequest s_Request;

EngineThread& StoreThread()
{
    static EngineThread s_Thread;
    return s_Thread;
}

void ClearRequest()
{
    std::free(s_Request.path);
    s_Request.path = nullptr;
    s_Request.superSize = 0;
}

void* StoreScreenshotJob(void* userData)
{
    StoreJob* job = static_cast<StoreJob*>(userData);
    ImageView view;
    view.Init(kTexFormatRGBA32, job->image.width, job->image.height, job->image.width * 4, job->image.Bytes());
    // Screenshots are stored opaque.
    std::vector<uint8_t> rgb(static_cast<size_t>(job->image.width) * 3 * static_cast<size_t>(job->image.height));
    ImageView opaque;
    opaque.Init(kTexFormatRGB24, job->image.width, job->image.height, job->image.width * 3, rgb.data());
    const bool stored =
        BlitImagePixels(view, opaque, kBlitFilterNone) && EncodeImageToPNGFile(opaque, job->path.c_str());
    if (!stored)
        ErrorString("Failed to store screen shot");
    delete job;
    return nullptr;
}

// What a supersized capture changes, recorded so that all of it is put back.
struct SupersizeState
{
    struct CameraRecord
    {
        int32_t camera;
        Rectf viewport;
    };
    struct TextureRecord
    {
        int32_t texture;
        float mipBias;
    };
    std::vector<CameraRecord> cameras;
    std::vector<TextureRecord> textures;
    int anisotropicLower = 1;
    int anisotropicUpper = 1;
    bool sRGBWrite = false;
};

void Record(ScreenshotRenderingService& service, int32_t n, SupersizeState& state)
{
    state.sRGBWrite = service.GetSRGBWrite();
    dynamic_array<int32_t> ids(kMemTempAlloc);
    service.CollectCameras(ids);
    for (int32_t camera : ids)
        state.cameras.push_back({camera, service.GetNormalizedViewport(camera)});
    ids.clear();
    service.CollectTextures(ids);
    service.GetAnisotropicLimits(state.anisotropicLower, state.anisotropicUpper);
    service.SetAnisotropicLimits(kAnisotropicLimit, kAnisotropicLimit);
    // Sharper sampling in proportion to the supersampling, so the shrunk picture keeps its detail.
    const float biasShift = 1.0f + std::log2(static_cast<float>(n));
    for (int32_t texture : ids)
    {
        const float bias = service.GetMipBias(texture);
        state.textures.push_back({texture, bias});
        if (service.IsMipmapped2D(texture))
            service.SetMipBias(texture, bias - biasShift);
        service.ApplySettings(texture);
    }
}

void Restore(ScreenshotRenderingService& service, const SupersizeState& state)
{
    service.SetAnisotropicLimits(state.anisotropicLower, state.anisotropicUpper);
    for (const SupersizeState::TextureRecord& record : state.textures)
    {
        service.SetMipBias(record.texture, record.mipBias);
        service.ApplySettings(record.texture);
    }
    for (const SupersizeState::CameraRecord& record : state.cameras)
    {
        if (!service.Exists(record.camera))
            continue;
        service.SetNormalizedViewport(record.camera, record.viewport);
        service.ResetProjection(record.camera);
    }
    service.SetSRGBWrite(state.sRGBWrite);
}

// Moves every camera's picture by the tile's fraction of a pixel; both projection kinds move it alike.
void ShiftProjections(ScreenshotRenderingService& service, const SupersizeState& state, int32_t n, int32_t row,
                      int32_t column)
{
    for (const SupersizeState::CameraRecord& record : state.cameras)
    {
        if (!service.Exists(record.camera))
            continue;
        service.ResetProjection(record.camera);
        const Rectf pixels = service.ComputePixelRect(record.camera);
        // A camera without pixels renders nothing; a shift by its size would make the matrix infinite.
        if (pixels.width <= 0.0f || pixels.height <= 0.0f)
            continue;
        Matrix4x4f projection = service.GetProjection(record.camera);
        const float dx = (static_cast<float>(column) / static_cast<float>(n) - 0.5f) / (pixels.width * 0.5f);
        const float dy = (static_cast<float>(row) / static_cast<float>(n) - 0.5f) / (pixels.height * 0.5f);
        if (service.IsOrthographic(record.camera))
        {
            projection[12] -= dx;
            projection[13] -= dy;
        }
        else
        {
            projection[8] += dx;
            projection[9] += dy;
        }
        service.SetProjection(record.camera, projection);
    }
}

void RenderFrame(ScreenshotRenderingService& service)
{
    service.RenderCameras();
    const bool sRGBWrite = service.GetSRGBWrite();
    service.SetSRGBWrite(false);
    service.RenderImmediateGUI();
    service.SetSRGBWrite(sRGBWrite);
    service.RenderScreenSpaceOverlay();
}

// Tile pixel (k, j) of the tile in row r and column c is result pixel (k n + c, j n + r).
void Interleave(const CapturedImage& tile, int32_t n, int32_t row, int32_t column, CapturedImage& result)
{
    for (int32_t j = 0; j < tile.height; j++)
    {
        const uint32_t* source = tile.pixels.data() + static_cast<size_t>(j) * static_cast<size_t>(tile.width);
        uint32_t* destination = result.pixels.data() +
                                static_cast<size_t>(j * n + row) * static_cast<size_t>(result.width) +
                                static_cast<size_t>(column);
        for (int32_t k = 0; k < tile.width; k++)
            destination[static_cast<size_t>(k) * static_cast<size_t>(n)] = source[k];
    }
}

// False when a tile cannot be read: a picture with a hole is no screenshot.
bool CaptureSupersized(GfxDevice& device, int32_t w, int32_t h, int32_t n, CapturedImage& result)
{
    result.Init(w * n, h * n);
    CapturedImage tile;
    tile.Init(w, h);
    ScreenshotRenderingService* service = GetScreenshotRenderingService();
    SupersizeState state;
    if (service != nullptr)
        Record(*service, n, state);
    bool read = true;
    for (int32_t row = 0; read && row < n; row++)
    {
        for (int32_t column = 0; read && column < n; column++)
        {
            if (service != nullptr)
            {
                ShiftProjections(*service, state, n, row, column);
                RenderFrame(*service);
            }
            read = device.ReadbackPixels(0, 0, w, h, tile.Bytes());
            if (read)
                Interleave(tile, n, row, column, result);
        }
    }
    if (service != nullptr)
        Restore(*service, state);
    return read;
}

bool CaptureImage(int32_t superSize, CapturedImage& image)
{
    GfxDevice* device = GfxDeviceInstance();
    const ScreenManager* screen = ScreenManagerInstancePtr();
    const int32_t w = screen != nullptr ? screen->GetWidth() : 0;
    const int32_t h = screen != nullptr ? screen->GetHeight() : 0;
    if (device == nullptr || w <= 0 || h <= 0)
        return false;
    int32_t n = superSize;
    if (n >= 2)
    {
        n = ClampScreenshotSuperSize(w, h, superSize);
        if (n != superSize)
            WarningString(
                FormatToString("Screen shot size factor %d lowered to %d: the picture would not fit.", superSize, n)
                    .c_str());
    }
    if (n >= 2)
        return CaptureSupersized(*device, w, h, n, image);
    image.Init(w, h);
    return device->ReadbackPixels(0, 0, w, h, image.Bytes());
}
} // namespace screenshotdetail

int32_t ClampScreenshotSuperSize(int32_t width, int32_t height, int32_t superSize)
{
    if (superSize <= 1 || width <= 0 || height <= 0)
        return superSize < 1 ? 1 : superSize;
    const int64_t pixels = static_cast<int64_t>(width) * height;
    int64_t n = std::min<int64_t>(
        superSize,
        static_cast<int64_t>(std::sqrt(static_cast<double>(screenshotdetail::kMaxImageBytes / 4 / pixels))) + 1);
    while (n > 1 && pixels * n * n * 4 > screenshotdetail::kMaxImageBytes)
        n--;
    return static_cast<int32_t>(n);
}

void QueueScreenshot(const char* path, int32_t superSize)
{
    using screenshotdetail::s_Request;
    screenshotdetail::ClearRequest();
    if (path == nullptr)
        return;
    s_Request.path = strdup(path);
    s_Request.superSize = superSize;
}

bool HasPendingScreenshot()
{
    return screenshotdetail::s_Request.path != nullptr;
}

void CapturePendingScreenshot()
{
    using namespace screenshotdetail;
    if (s_Request.path == nullptr)
        return;
    auto* job = new StoreJob{s_Request.path, CapturedImage()};
    if (!CaptureImage(s_Request.superSize, job->image))
    {
        ErrorString("Failed to capture screen shot");
        delete job;
        ClearRequest();
        return;
    }
    // Files are written in request order: the previous store finishes first.
    EngineThread& thread = StoreThread();
    thread.Join(1);
    if (!thread.Start(&StoreScreenshotJob, job))
        delete job;
    ClearRequest();
}

void JoinScreenshotStoreThread()
{
    screenshotdetail::StoreThread().Join(1);
}

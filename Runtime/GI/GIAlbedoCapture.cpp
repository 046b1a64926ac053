#include "Runtime/GI/GIAlbedoCapture.h"

#include <cstring>
#include <vector>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GI/GIImageDilation.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/UnitOrthoProjection.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Image/ImageView.h"

namespace
{
// The pixels as A, R, G, B bytes become R, G, B, A.
void SwapARGBToRGBA(std::vector<uint8_t>& pixels)
{
    for (size_t at = 0; at + 4 <= pixels.size(); at += 4)
    {
        const uint8_t alpha = pixels[at];
        std::memmove(&pixels[at], &pixels[at + 1], 3);
        pixels[at + 3] = alpha;
    }
}

// Draws the meta pass of the request's renderers into a temporary target and reads it back as RGBA
// bytes; the device's frame, target, sRGB writes, wireframe and matrices are as they were after it.
bool CaptureMetaPass(GfxDevice& device, GIMetaPassKind kind, const GICaptureRequest& request,
                     std::vector<uint8_t>& pixels)
{
    TemporaryRenderTexturePool* pool = TemporaryRenderTexturePoolInstance();
    const int32_t readWrite = kind == kGIMetaPassEmission ? TemporaryRenderTexturePool::kReadWriteLinear : 0;
    RenderTexture* target =
        pool != nullptr ? pool->Acquire(request.m_Width, request.m_Height, 0, 0, 0, readWrite, 0, 1) : nullptr;
    if (target == nullptr)
        return false;
    pixels.assign(size_t(request.m_Width) * size_t(request.m_Height) * 4, 0);
    const bool beganFrame = !device.IsInsideFrame();
    if (beganFrame)
        device.BeginFrame();
    const bool sRGBWrite = device.GetSRGBWrite();
    device.SetSRGBWrite(target->m_SRGB);
    RenderTexture::SetActiveTarget(target, 0, -1);
    const float clear[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    device.ClearTarget(kClearColor | kClearDepth | kClearStencil, clear, 1.0f, 0);

    const Matrix4x4f view = device.GetViewMatrix(), world = device.GetWorldMatrix();
    const Matrix4x4f projection = device.GetProjectionMatrix();
    UnitOrthoProjection::Load(device, -1.0f, 1.0f);
    device.RecordWorldMatrix(Matrix4x4f::identity);
    DrawMetaPass(request.m_PassFlags, request.m_Renderers, kind);
    // Drawn again as lines, thin and small triangles cover at least their edge texels.
    const bool wireframe = device.GetWireframe();
    device.SetWireframe(true);
    DrawMetaPass(request.m_PassFlags, request.m_Renderers, kind);
    device.SetWireframe(wireframe);

    ImageView image;
    image.Init(kTexFormatARGB32, request.m_Width, request.m_Height, request.m_Width * 4, pixels.data());
    const bool read = device.ReadbackImage(image, 0, 0, request.m_Width, request.m_Height, 0, 0);
    device.RecordProjectionMatrix(projection);
    device.RecordViewMatrix(view);
    device.RecordWorldMatrix(world);
    pool->Release(target);
    if (beganFrame)
        device.EndFrame();
    SwapARGBToRGBA(pixels);
    device.SetSRGBWrite(sRGBWrite);
    RenderTexture::SetActiveTarget(nullptr);
    return read;
}

bool Render(GIMetaPassKind kind, const GICaptureRequest& request, uint8_t* output)
{
    GfxDevice* device = GfxDeviceInstance();
    if (device == nullptr || request.m_Width < 2 || request.m_Height < 2)
        return false;
    std::vector<uint8_t> pixels;
    if (!CaptureMetaPass(*device, kind, request, pixels))
        return false;
    return PostProcessGIImage(pixels.data(), request, output);
}
} // namespace

bool RenderAlbedo(const GICaptureRequest& request, uint8_t* output)
{
    const GfxDevice* device = GfxDeviceInstance();
    if (device == nullptr || device->GetRenderer() == kGfxRendererNone)
    {
        ErrorString("Error: Global Illumination requires a graphics device to render albedo.");
        return false;
    }
    return Render(kGIMetaPassAlbedo, request, output);
}

bool RenderEmission(const GICaptureRequest& request, uint8_t* output)
{
    return Render(kGIMetaPassEmission, request, output);
}

bool PostProcessGIImage(const uint8_t* image, const GICaptureRequest& request, uint8_t* output)
{
    if (request.m_PostProcess == 0)
    {
        std::memcpy(output, image, size_t(request.m_Width) * size_t(request.m_Height) * 4);
        return true;
    }
    return DilateAndDownsample(image, request.m_Width, request.m_Height, request.m_Halvings, request.m_Dilations,
                               output, request.m_TexelIds);
}

#include "Runtime/GI/GIEnvironmentCube.h"

#include <vector>

#include "Runtime/Camera/Rendering/RenderSettingsRendering.h"
#include "Runtime/Camera/Rendering/SkyboxRendering.h"
#include "Runtime/Camera/Shadows/CubeFaceOrientation.h"
#include "Runtime/Core/Math/ColorConversion.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Image/ImageView.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"

namespace
{
uint8_t ToByte(float channel)
{
    const float clamped = channel < 0.0f ? 0.0f : (channel > 1.0f ? 1.0f : channel);
    return uint8_t(clamped * 255.0f + 0.5f);
}

void FillFace(float* cube, int resolution, int face, const ColorRGBAf& colour)
{
    const size_t texels = size_t(resolution) * size_t(resolution);
    float* texel = cube + size_t(face) * texels * 4;
    for (size_t i = 0; i < texels; ++i, texel += 4)
    {
        texel[0] = colour.r;
        texel[1] = colour.g;
        texel[2] = colour.b;
        texel[3] = colour.a;
    }
}
// Each face of the sky seen from the origin through a 90-degree view, read back and converted with the
// ambient intensity; the device's target, culling and matrices are as they were afterwards.
bool RenderSkyboxCube(const RenderSettings& settings, Material& skybox, int resolution, float* cube)
{
    GfxDevice* device = GfxDeviceInstance();
    TemporaryRenderTexturePool* pool = TemporaryRenderTexturePoolInstance();
    RenderTexture* target =
        device != nullptr && pool != nullptr ? pool->Acquire(resolution, resolution, 0, 0, 0, 0, 0, 1) : nullptr;
    if (target == nullptr)
        return false;
    std::vector<ColorRGBA32> image(size_t(resolution) * size_t(resolution));
    ImageView view;
    view.Init(kTexFormatRGBA32, resolution, resolution, resolution * 4, image.data());
    const bool beganFrame = !device->IsInsideFrame();
    if (beganFrame)
        device->BeginFrame();
    const Matrix4x4f savedView = device->GetViewMatrix(), savedProjection = device->GetProjectionMatrix();
    RenderTexture::SetActiveTarget(target, 0, -1);
    device->SetInvertedCulling(true);
    Matrix4x4f projection;
    projection.MakePerspective(90.0f, 1.0f, 0.1f, 10.0f);
    device->RecordProjectionMatrix(projection);
    // An sRGB target, or a gamma-space project, gives gamma values.
    const bool gammaToLinear = target->m_SRGB || ActiveColorSpaceSetting() == 0;
    bool read = true;
    for (int face = 0; face < kEnvironmentFaceCount && read; ++face)
    {
        device->RecordViewMatrix(CubeFaceView(face, Vector3f(0.0f, 0.0f, 0.0f)));
        device->UpdateViewProjection();
        const float black[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        device->ClearTarget(kClearColor | kClearDepth | kClearStencil, black, 1.0f, 0);
        DrawSkyboxCubeFace(skybox, face);
        read = device->ReadbackImage(view, 0, 0, resolution, resolution, 0, 0);
        if (read)
            ConvertEnvironmentFace(cube, settings.m_AmbientIntensity, image, resolution, face, gammaToLinear);
    }
    device->SetInvertedCulling(false);
    device->RecordProjectionMatrix(savedProjection);
    device->RecordViewMatrix(savedView);
    pool->Release(target);
    if (beganFrame)
        device->EndFrame();
    RenderTexture::SetActiveTarget(nullptr);
    return read;
}
} // namespace

void ConvertEnvironmentFace(float* cube, float scale, std::span<const ColorRGBA32> image, int resolution, int face,
                            bool gammaToLinear)
{
    const size_t texels = size_t(resolution) * size_t(resolution);
    if (image.size() < texels)
        return;
    float* texel = cube + size_t(face) * texels * 4;
    for (size_t i = 0; i < texels; ++i, texel += 4)
    {
        const uint8_t channels[3] = {image[i].r, image[i].g, image[i].b};
        for (int c = 0; c < 3; ++c)
        {
            const float v = float(channels[c]) / 255.0f;
            texel[c] = GammaToLinearSpace(scale * (gammaToLinear ? v : LinearToGammaSpace(v)));
        }
        texel[3] = 1.0f;
    }
}

bool RenderEnvironmentCube(const RenderSettings& settings, int resolution, float* cube)
{
    if (cube == nullptr || resolution <= 0)
        return false;
    if (settings.m_AmbientMode == kAmbientModeSkybox)
    {
        if (Material* skybox = GetSkyboxMaterial(settings))
            return RenderSkyboxCube(settings, *skybox, resolution, cube);
    }
    if (settings.m_AmbientMode == kAmbientModeTrilight)
    {
        const ColorRGBAf* faceColours[kEnvironmentFaceCount] = {
            &settings.m_AmbientEquatorColor, &settings.m_AmbientEquatorColor, &settings.m_AmbientSkyColor,
            &settings.m_AmbientGroundColor,  &settings.m_AmbientEquatorColor, &settings.m_AmbientEquatorColor};
        std::vector<ColorRGBA32> image(size_t(resolution) * size_t(resolution));
        for (int face = 0; face < kEnvironmentFaceCount; ++face)
        {
            const ColorRGBAf& colour = *faceColours[face];
            image.assign(image.size(), ColorRGBA32(ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), 255));
            ConvertEnvironmentFace(cube, 1.0f, image, resolution, face, true);
        }
        return true;
    }
    const ColorRGBAf& sky = settings.m_AmbientSkyColor;
    const ColorRGBAf linear(GammaToLinearSpace(sky.r), GammaToLinearSpace(sky.g), GammaToLinearSpace(sky.b), sky.a);
    for (int face = 0; face < kEnvironmentFaceCount; ++face)
        FillFace(cube, resolution, face, linear);
    return true;
}

#include "Runtime/GI/GIEnvironmentCube.h"

#include <vector>

#include "Runtime/Camera/Rendering/RenderSettingsRendering.h"
#include "Runtime/Camera/Rendering/SkyboxRendering.h"
#include "Runtime/Camera/Shadows/CubeFaceOrientation.h"
#include "Runtime/Core/Math/ColorConversion.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Image/ImageView.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"

namespace
{
// The render-texture format of half-float A, R, G, B.
constexpr int32_t kHalfFloatTargetFormat = 2;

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
    // A half-float target keeps a bright sky's values above 1, read back as float A, R, G, B.
    const GraphicsCaps* caps = GraphicsCapsInstance();
    const bool halfFloat = caps != nullptr && caps->supportsRenderTextureFormat[kHalfFloatTargetFormat];
    RenderTexture* target =
        device != nullptr && pool != nullptr
            ? pool->Acquire(resolution, resolution, 0, halfFloat ? kHalfFloatTargetFormat : 0, 0, 0, 0, 1)
            : nullptr;
    if (target == nullptr)
        return false;
    const size_t texels = size_t(resolution) * size_t(resolution);
    std::vector<ColorRGBA32> bytes(halfFloat ? 0 : texels);
    std::vector<float> floats(halfFloat ? texels * 4 : 0);
    ImageView view;
    if (halfFloat)
        view.Init(kTexFormatARGBFloat, resolution, resolution, resolution * 16, floats.data());
    else
        view.Init(kTexFormatRGBA32, resolution, resolution, resolution * 4, bytes.data());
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
        if (read && halfFloat)
            ConvertEnvironmentFace(cube, settings.m_AmbientIntensity, floats, resolution, face, gammaToLinear);
        else if (read)
            ConvertEnvironmentFace(cube, settings.m_AmbientIntensity, bytes, resolution, face, gammaToLinear);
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

namespace
{
// Writes the face from the texels' red, green and blue, each read as a value in [0, 1] or above.
template <class ReadTexel>
void ConvertFace(float* cube, float scale, int resolution, int face, bool gammaToLinear, ReadTexel read)
{
    const size_t texels = size_t(resolution) * size_t(resolution);
    float* texel = cube + size_t(face) * texels * 4;
    for (size_t i = 0; i < texels; ++i, texel += 4)
    {
        float channels[3];
        read(i, channels);
        for (int c = 0; c < 3; ++c)
            texel[c] = GammaToLinearSpace(scale * (gammaToLinear ? channels[c] : LinearToGammaSpace(channels[c])));
        texel[3] = 1.0f;
    }
}
} // namespace

void ConvertEnvironmentFace(float* cube, float scale, std::span<const ColorRGBA32> image, int resolution, int face,
                            bool gammaToLinear)
{
    if (image.size() < size_t(resolution) * size_t(resolution))
        return;
    ConvertFace(cube, scale, resolution, face, gammaToLinear,
                [&](size_t i, float(&rgb)[3])
                {
                    rgb[0] = float(image[i].r) / 255.0f;
                    rgb[1] = float(image[i].g) / 255.0f;
                    rgb[2] = float(image[i].b) / 255.0f;
                });
}

void ConvertEnvironmentFace(float* cube, float scale, std::span<const float> argb, int resolution, int face,
                            bool gammaToLinear)
{
    if (argb.size() < size_t(resolution) * size_t(resolution) * 4)
        return;
    ConvertFace(cube, scale, resolution, face, gammaToLinear,
                [&](size_t i, float(&rgb)[3])
                {
                    rgb[0] = argb[i * 4 + 1];
                    rgb[1] = argb[i * 4 + 2];
                    rgb[2] = argb[i * 4 + 3];
                });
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

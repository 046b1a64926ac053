#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Culling/CameraCullingOutput.h"
#include "Runtime/Camera/Culling/SharedRendererScene.h"
#include "Runtime/Camera/RenderLoops/DepthAndReplacementPasses.h"
#include "Runtime/Camera/Rendering/CameraCommandBufferEvents.h"
#include "Runtime/Camera/Shadows/ShadowSupport.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Renderer/ClearActiveTarget.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/EngineShaderKeywords.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Shader.h"

namespace cameradepthtexturesdetail
{
constexpr int32_t kFormatARGB32 = 0;
constexpr int32_t kFormatDepth = 1;
constexpr int32_t kDepth16 = 1;
constexpr int32_t kDepth24 = 2;
constexpr int32_t kPointFilter = 0;

void SetGlobalTexture(const char* name, RenderTexture* texture)
{
    if (GlobalShaderState* global = GlobalShaderStateInstance())
        global->properties.SetTextureValue(FastPropertyName::IdFromName(name), texture);
}

// A temporary target of the camera's pixel size, named for the shaders and filtered by point.
RenderTexture* AcquireCameraSizedTexture(int32_t depthFormat, int32_t format, const char* name)
{
    TemporaryRenderTexturePool* pool = TemporaryRenderTexturePoolInstance();
    RenderTexture* texture = pool != nullptr ? pool->Acquire(-1, -1, depthFormat, format, 0, 0, 0, 1) : nullptr;
    if (texture == nullptr)
        return nullptr;
    texture->SetName(name);
    texture->ApplyFilterMode(kPointFilter);
    return texture;
}

void Release(RenderTexture*& texture)
{
    if (texture != nullptr)
        if (TemporaryRenderTexturePool* pool = TemporaryRenderTexturePoolInstance())
            pool->Release(texture);
    texture = nullptr;
}

void ClearActive(const ColorRGBAf& color)
{
    if (GlobalShaderState* global = GlobalShaderStateInstance())
        ClearActiveTarget(kClearColor | kClearDepth | kClearStencil, color, 0, *global, 1.0f);
}

// A forward camera collects a directional light's cascaded shadow on screen from its depth texture.
bool NeedsDepthForScreenSpaceShadows(const CameraCullingOutput& output)
{
    const GraphicsSettings* graphics = GetGraphicsSettings();
    const GraphicsCaps* caps = GraphicsCapsInstance();
    if (graphics == nullptr || caps == nullptr)
        return false;
    return graphics->GetTierSettings(caps->graphicsTier).useCascadedShadowMaps &&
           graphics->m_ScreenSpaceShadows.m_Mode != 0 && output.visibleLights.anyDirectionalShadows &&
           ScreenSpaceShadowsSupported(true);
}
} // namespace cameradepthtexturesdetail

namespace cdtd = cameradepthtexturesdetail;

void Camera::RenderDepthTextures(CameraCullingOutput& output, SharedRendererScene& scene, ShaderPropertySheet& sheet,
                                 const CameraMatrices& matrices)
{
    GlobalShaderState* global = GlobalShaderStateInstance();
    const GraphicsCaps* caps = GraphicsCapsInstance();
    if (global == nullptr || caps == nullptr)
        return;
    global->keywords.Reset(kKeywordSoftParticlesOn);
    const QualitySettings* quality = GetQualitySettings();
    const bool soft = !m_Orthographic && quality != nullptr && quality->GetCurrent().softParticles;
    uint32_t requested = m_DepthTextureMode;
    const RenderingPath path = GetRenderingPath();
    const bool deferred = path == kRenderPathDeferredLighting || path == kRenderPathDeferredShading;
    if (deferred)
    {
        if (soft)
            global->keywords.Set(kKeywordSoftParticlesOn);
        // The G-buffer provides the normals, and its depth where the device can read it.
        if (caps->hasSampledDepthBuffer)
            requested &= ~kDepthTextureModeDepth;
        else
            requested |= kDepthTextureModeDepth;
        requested &= ~kDepthTextureModeDepthNormals;
    }
    else if (cdtd::NeedsDepthForScreenSpaceShadows(output))
    {
        requested |= kDepthTextureModeDepth;
    }
    requested &= kDepthTextureModeDepth | kDepthTextureModeDepthNormals;
    if (requested == 0 || !caps->hasDepthRenderTexture || !IsValidToRender())
        return;
    if (soft)
        global->keywords.Set(kKeywordSoftParticlesOn);
    const bool depthRendered =
        (requested & kDepthTextureModeDepth) != 0 && RenderDepthTexture(output, scene, sheet, matrices);
    if ((requested & kDepthTextureModeDepthNormals) != 0)
        RenderDepthNormalsTexture(scene, sheet, matrices);
    if (depthRendered && caps->isOpenGLES)
        BindTargets();
}

bool Camera::RenderDepthTexture(const CameraCullingOutput& output, SharedRendererScene& scene,
                                ShaderPropertySheet& sheet, const CameraMatrices& matrices)
{
    cdtd::Release(m_DepthTexture);
    m_DepthTexture = cdtd::AcquireCameraSizedTexture(cdtd::kDepth24, cdtd::kFormatDepth, "Camera DepthTexture");
    if (m_DepthTexture == nullptr)
        return false;
    RenderTexture::SetActiveTarget(m_DepthTexture);
    cdtd::ClearActive(ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f));
    SetupRender(sheet, matrices, 0);
    RunCameraEvent(*this, kCameraEventBeforeDepthTexture, scene.commandBufferNodes);
    RenderDepthPassFromQueue(scene, ReplacementShaderRecord{output.replacementShader, output.replacementTag}, false,
                             *GlobalShaderStateInstance());
    GfxDeviceInstance()->SetUserCullFlip(false);
    cdtd::SetGlobalTexture("_CameraDepthTexture", m_DepthTexture);
    cdtd::SetGlobalTexture("_LastCameraDepthTexture", m_DepthTexture);
    RunCameraEvent(*this, kCameraEventAfterDepthTexture, scene.commandBufferNodes);
    return true;
}

void Camera::RenderDepthNormalsTexture(SharedRendererScene& scene, ShaderPropertySheet& sheet,
                                       const CameraMatrices& matrices)
{
    const GraphicsSettings* graphics = GetGraphicsSettings();
    if (graphics == nullptr)
        return;
    const BuiltinShaderSettings& setting = graphics->GetBuiltinShaderSettings(GraphicsSettings::kDepthNormals);
    Shader* shader = setting.m_Mode != 0 ? PPtr<Shader>(setting.m_Shader.instanceID).Dereference() : nullptr;
    if (shader == nullptr)
        return;
    cdtd::Release(m_DepthNormalsTexture);
    const PlayerSettings* player = GetPlayerSettings();
    const bool deepDisplay = player == nullptr || player->use32BitDisplayBuffer;
    m_DepthNormalsTexture = cdtd::AcquireCameraSizedTexture(deepDisplay ? cdtd::kDepth16 : cdtd::kDepth24,
                                                            cdtd::kFormatARGB32, "Camera DepthNormalsTexture");
    if (m_DepthNormalsTexture == nullptr)
        return;
    RenderTexture::SetActiveTarget(m_DepthNormalsTexture);
    cdtd::ClearActive(ColorRGBAf(0.5f, 0.5f, 1.0f, 1.0f));
    SetupRender(sheet, matrices, 0);
    RunCameraEvent(*this, kCameraEventBeforeDepthNormalsTexture, scene.commandBufferNodes);
    RenderReplacementPassFromQueue(scene, *shader, "RenderType", *GlobalShaderStateInstance());
    GfxDeviceInstance()->SetUserCullFlip(false);
    cdtd::SetGlobalTexture("_CameraDepthNormalsTexture", m_DepthNormalsTexture);
    cdtd::SetGlobalTexture("_LastCameraDepthNormalsTexture", m_DepthNormalsTexture);
    RunCameraEvent(*this, kCameraEventAfterDepthNormalsTexture, scene.commandBufferNodes);
}

void Camera::ReleaseDepthTextures()
{
    cdtd::Release(m_DepthTexture);
    cdtd::Release(m_DepthNormalsTexture);
}

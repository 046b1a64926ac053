#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/BillboardProperties.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Camera/CameraScriptService.h"
#include "Runtime/Camera/Culling/CameraCullingOutput.h"
#include "Runtime/Camera/GUILayer/GUILayer.h"
#include "Runtime/Camera/RenderLoops/RenderLoopContext.h"
#include "Runtime/Camera/RenderLoops/RenderLoopDispatch.h"
#include "Runtime/Camera/Rendering/CameraClear.h"
#include "Runtime/Camera/Rendering/CameraCommandBufferEvents.h"
#include "Runtime/Camera/Rendering/CameraRenderFlags.h"
#include "Runtime/Camera/Rendering/CameraShaderValues.h"
#include "Runtime/Camera/Rendering/GraphicsBlit.h"
#include "Runtime/Camera/Rendering/ImageFilters.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Files/ReportMessageOnce.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RectToPixelRect.h"
#include "Runtime/GfxDevice/WorldClipPlanes.h"
#include "Runtime/Graphics/Renderer/GlobalIlluminationInterface.h"
#include "Runtime/Graphics/Renderer/RendererScene.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/EngineShaderKeywords.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPropertyLookup.h"
#include "Runtime/Time/TimeManager.h"

namespace camerarenderdetail
{
// The hide-flag value that makes a destroy request wait while scripts run from inside the render.
constexpr uint32_t kDontDestroyNowHideFlag = 64;
// The quality level's anti-aliasing value from which multisampling takes effect.
constexpr int32_t kMultisamplingFrom = 2;

void SetVector(BuiltinShaderParamValues& values, const char* name, const Vector4f& value)
{
    int32_t index = -1;
    if (FindBuiltinVectorParam(name, &index) && index >= 0 && index < kBuiltinVectorCount)
        values.vectors[index] = value;
}

void SetMatrix(BuiltinShaderParamValues& values, const char* name, const Matrix4x4f& value)
{
    int32_t index = -1;
    if (FindBuiltinMatrixParam(name, &index) && index >= 0 && index < kBuiltinMatrixCount)
        values.matrices[index] = value;
}

int32_t QualityAntiAliasing()
{
    const QualitySettings* quality = GetQualitySettings();
    return quality != nullptr ? quality->GetCurrent().antiAliasing : 0;
}

// Scripts may destroy the camera from the callbacks: the request waits until the flag is taken back.
class DeferredDestroyScope
{
public:
    explicit DeferredDestroyScope(Camera& camera) : m_Camera(camera), m_WasSet(HasFlag(camera))
    {
        m_Camera.SetHideFlags(m_Camera.GetHideFlags() | kDontDestroyNowHideFlag);
    }
    ~DeferredDestroyScope()
    {
        if (!m_WasSet)
            m_Camera.SetHideFlags(m_Camera.GetHideFlags() & ~kDontDestroyNowHideFlag);
    }
    DeferredDestroyScope(const DeferredDestroyScope&) = delete;
    DeferredDestroyScope& operator=(const DeferredDestroyScope&) = delete;

private:
    static bool HasFlag(const Camera& camera) { return (camera.GetHideFlags() & kDontDestroyNowHideFlag) != 0; }
    Camera& m_Camera;
    bool m_WasSet;
};

// While the scripts run, the renderer scene defers its changes.
class SceneRenderingScope
{
public:
    SceneRenderingScope() : m_Scene(GetRendererScene())
    {
        if (m_Scene != nullptr)
            m_Scene->SetRendering(true);
    }
    ~SceneRenderingScope()
    {
        if (m_Scene != nullptr)
            m_Scene->SetRendering(false);
    }
    SceneRenderingScope(const SceneRenderingScope&) = delete;
    SceneRenderingScope& operator=(const SceneRenderingScope&) = delete;

private:
    RendererScene* m_Scene;
};
} // namespace camerarenderdetail

namespace crd = camerarenderdetail;

void Camera::Render(CameraCullingOutput& output, ShaderPropertySheet& sheet, const CameraMatrices* matrices,
                    uint32_t flags)
{
    GfxDevice* device = GfxDeviceInstance();
    if (device == nullptr || !IsValidToRender() || !output.isCulled)
        return;
    if (m_IsRendering)
    {
        ReportMessage("Attempting to render from a camera that is currently rendering. Create a copy of the camera "
                      "(Camera.CopyFrom) if you wish to do this.",
                      0, __FILE__, __LINE__, kLogScriptingWarning, GetInstanceID());
        return;
    }
    if (!device->IsInsideFrame())
        device->BeginFrame();

    m_IsRendering = true;
    CameraList* list = CameraListInstance();
    if (list != nullptr)
        list->SetCurrentCamera(this);
    EngineCallbacks::Get().cameraRenderStarting.Invoke(*this);
    if ((flags & kRenderWithoutScriptCallbacks) == 0)
        SendPreRender();
    if (!IsValidToRender())
    {
        ReportMessage("After executing OnPreRender callback Camera is no longer valid to render.", 0, __FILE__,
                      __LINE__, kLogScriptingWarning, GetInstanceID());
        m_IsRendering = false;
        return;
    }

    SharedRendererScene* scene = output.GetOrCreateSharedScene();
    const CameraMatrices own = matrices != nullptr ? *matrices : GetCameraMatrices();
    if (scene != nullptr)
        RenderDepthTextures(output, *scene, sheet, own);
    SetupRender(sheet, own, flags | kRenderAcquiresImageFilterTargets);
    if (IsValidToRender() && scene != nullptr && RenderLoopContext::Create(*this, *scene, m_RenderLoop) != nullptr)
        DispatchRenderLoops(m_RenderLoop, GetRenderingPath(), output);
    if ((flags & kRenderWithoutScriptCallbacks) == 0)
        SendPostRender();
    device->SetUserCullFlip(false);
    Shader::ProcessPendingUpdates();

    const bool rendersExtras = (flags & kRenderEvenWhenDisabled) != 0 || GetEnabled();
    if (rendersExtras)
    {
        RenderHalosAndFlares(output, own.worldToCamera);
        if (list != nullptr && output.replacementShader == nullptr)
            list->InvokeRenderObjectCallbacks();
        if (GlobalIlluminationInterface* gi = GetGlobalIlluminationInterface(); gi != nullptr && gi->HasGIVisualiser())
            gi->UpdateGIVisualiser();
        RenderImageFilterStage(*this, m_TargetTexture, CameraRenderLoop::kFinalFilters);
    }
    m_CurrentTarget = m_TargetTexture;
    m_IsRendering = false;
    RenderCameraGUILayer(*this, flags);
    if (rendersExtras)
        RunCameraEvent(*this, kCameraEventAfterEverything);

    output.WaitForJobs();
    EndRender();
}

void Camera::SendPreRender()
{
    crd::SceneRenderingScope rendering;
    crd::DeferredDestroyScope deferred(*this);
    if (GameObject* gameObject = GetGameObjectPtr())
        gameObject->SendMessageToComponents(kOnPreRender, nullptr);
    if (CameraScriptService* scripts = GetCameraScriptService())
        scripts->FireOnPreRender(*this);
}

void Camera::SendPostRender()
{
    if (GameObject* gameObject = GetGameObjectPtr())
        gameObject->SendMessageToComponents(kOnPostRender, nullptr);
    if (CameraScriptService* scripts = GetCameraScriptService())
        scripts->FireOnPostRender(*this);
}

void Camera::EndRender()
{
    m_CommandBuffers.ReleaseFrameResources();
    m_RenderLoop.EndCameraRender();
    ReleaseDepthTextures();
    m_ShadowMapCache.Clear();
}

CameraMatrices Camera::GetCameraMatrices() const
{
    return CameraMatrices{GetWorldToCameraMatrix(), GetProjectionMatrix(), GetPosition()};
}

void Camera::SetupRenderWithCurrentMatrices(ShaderPropertySheet& sheet, uint32_t flags)
{
    SetupRender(sheet, GetCameraMatrices(), flags);
}

void Camera::SetupRender(ShaderPropertySheet& sheet, const CameraMatrices& matrices, uint32_t flags)
{
    GfxDevice& device = *GfxDeviceInstance();
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    const RenderingPath path = GetRenderingPath();
    const bool deferred = path == kRenderPathDeferredLighting || path == kRenderPathDeferredShading;
    const int32_t hdrFormat = device.ResolveDefaultHDRFormat();
    const bool hdrFormatSupported =
        hdrFormat >= 0 && hdrFormat < kRenderTextureFormatCount && caps.supportsRenderTextureFormat[hdrFormat];
    m_HDRActive = m_HDR && hdrFormatSupported && (deferred || crd::QualityAntiAliasing() == 0) &&
                  (path != kRenderPathDeferredShading || caps.hdrWithDepthNormals);
    if (GlobalShaderState* global = GlobalShaderStateInstance())
    {
        if (m_HDRActive)
            global->keywords.Set(kKeywordHDROn);
        else
            global->keywords.Reset(kKeywordHDROn);
    }

    SetupCurrentTarget(flags, caps.hasMultisampling && crd::QualityAntiAliasing() >= crd::kMultisamplingFrom);
    if ((flags & kRenderSetsTargetAndViewport) != 0)
    {
        if (m_CurrentTarget != nullptr)
            m_CurrentTarget->CreateIfNeeded();
        BindTargets();
        RenderSurfaceBase* color = device.GetActiveColorSurface(0);
        const bool backBuffer = color == nullptr || color->isBackBuffer != 0;
        device.SetViewport(RectToPixelRect(backBuffer ? ComputePixelRect() : GetRenderRect()));
    }
    device.RecordProjectionMatrix(matrices.projection);
    device.RecordViewMatrix(matrices.worldToCamera);
    SetBuiltinCameraValues(sheet, matrices);
    if (GlobalShaderState* global = GlobalShaderStateInstance())
    {
        const QualitySettings* quality = GetQualitySettings();
        const bool faceCamera = quality != nullptr && quality->GetCurrent().billboardsFaceCameraPosition;
        SetBillboardShaderGlobals(global->keywords, static_cast<GfxDeviceBase&>(device).GetBuiltinParamValues(),
                                  faceCamera, matrices.worldToCamera, matrices.position);
    }
}

void Camera::SetupCurrentTarget(uint32_t flags, bool multisampling)
{
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    const RenderingPath path = GetRenderingPath();
    const bool deferred = path == kRenderPathDeferredLighting || path == kRenderPathDeferredShading;
    const bool resolvesItself = ResolvesThroughSurfaceFlags(caps);
    ImageFilterState& filters = m_RenderLoop.GetImageFilterState();
    const bool anyFilters = m_RenderLoop.HasImageFilters();
    if (deferred)
        m_UsesIntermediateTarget = true;
    else if (!multisampling)
        m_UsesIntermediateTarget = !filters.afterOpaqueFilters.empty();
    else
        m_UsesIntermediateTarget = resolvesItself && anyFilters;

    RenderTexture* target = m_TargetTexture;
    int32_t samples = 1;
    if (caps.hasMultisampling && !deferred)
    {
        const int32_t antiAliasing = crd::QualityAntiAliasing();
        if (target != nullptr)
            samples = target->m_AntiAliasing;
        else if (antiAliasing > 1 && resolvesItself)
            samples = antiAliasing;
    }
    if ((flags & kRenderAcquiresImageFilterTargets) != 0 && (anyFilters || m_UsesIntermediateTarget))
    {
        if (SupportsImageEffects())
        {
            const bool afterOpaqueToLDR =
                std::any_of(filters.afterOpaqueFilters.begin(), filters.afterOpaqueFilters.end(),
                            [](const ImageFilter& filter) { return filter.transformsToLDR; });
            filters.temporaryA = AcquireImageFilterTemporary(m_HDRActive, true, samples);
            filters.temporaryB = AcquireImageFilterTemporary(m_HDRActive && !afterOpaqueToLDR, false, samples);
        }
        else
            ReportMessageOnce("can't use image filters (npot-RT are not supported or RT are disabled completely)",
                              kLogError, 0);
    }

    m_CurrentTarget = nullptr;
    const RenderSurfaceBase* firstColor = m_TargetColorSurfaces[0];
    const bool onBackBuffer = firstColor == nullptr || firstColor->isBackBuffer != 0;
    const bool keepsTargetContent = m_ClearFlags == kClearKindDepthOnly || m_ClearFlags == kClearKindNothing;
    m_GrabsForImageFilters =
        !m_UsesIntermediateTarget && target == nullptr && onBackBuffer && (multisampling || keepsTargetContent);
    if (m_GrabsForImageFilters)
        return;
    if ((flags & kRenderIntoSecondImageFilterTarget) != 0)
        m_CurrentTarget = filters.temporaryB;
    else if (RenderTexture* first = filters.temporaryA)
    {
        m_CurrentTarget = first;
        GfxDevice& device = *GfxDeviceInstance();
        if (m_UsesIntermediateTarget && resolvesItself && !anyFilters)
            MarkSurfacesForResolve(device, first->GetColorSurface(), first->GetDepthSurface());
        // What earlier cameras drew stays visible under a camera that does not clear it.
        if ((flags & kRenderWithoutTargetCopy) == 0 && keepsTargetContent)
        {
            GlobalShaderState& passState = *GlobalShaderStateInstance();
            if (target == nullptr)
            {
                m_CurrentTarget = nullptr;
                BindTargets();
                m_CurrentTarget = first;
            }
            BlitCopy(passState, target, first);
        }
    }
    if (m_CurrentTarget == nullptr)
        m_CurrentTarget = target;
}

void Camera::BindTargets() const
{
    GfxDevice& device = *GfxDeviceInstance();
    if (m_CurrentTarget != nullptr)
    {
        RenderSurfaceBase* color = m_CurrentTarget->GetColorSurface();
        RenderTexture* owner = m_CurrentTarget;
        RenderTexture::SetActiveTargets(1, &color, m_CurrentTarget->GetDepthSurface(), &owner, 0, -1, 0, 0);
        return;
    }
    RenderSurfaceBase* colors[kMaxTargetColorSurfaces];
    const int count = std::max(m_TargetColorSurfaceCount, 1);
    for (int i = 0; i < count; ++i)
        colors[i] = m_TargetColorSurfaces[i] != nullptr ? m_TargetColorSurfaces[i] : device.GetBackBufferColorSurface();
    RenderSurfaceBase* depth =
        m_TargetDepthSurface != nullptr ? m_TargetDepthSurface : device.GetBackBufferDepthSurface();
    RenderTexture::SetActiveTargets(count, colors, depth, m_TargetColorOwners, 0, -1, 0, 0);
}

Rectf Camera::GetRenderRect() const
{
    RenderTexture* target = m_TargetTexture;
    if (m_CurrentTarget != nullptr && m_CurrentTarget != target && m_CurrentTarget != m_TargetColorOwners[0])
        return Rectf(0.0f, 0.0f, float(m_CurrentTarget->GetWidth()), float(m_CurrentTarget->GetHeight()));
    return ComputePixelRect();
}

RenderTexture* Camera::GetRenderTarget(RenderLoopTargetSlot slot) const
{
    return slot == kTargetSlotCurrent ? m_CurrentTarget : m_RenderLoop.GetTarget(slot);
}

void Camera::SetBuiltinCameraValues(ShaderPropertySheet& sheet, const CameraMatrices& matrices) const
{
    GfxDevice& device = *GfxDeviceInstance();
    BuiltinShaderParamValues& values = static_cast<GfxDeviceBase&>(device).GetBuiltinParamValues();
    if (const TimeManager* time = GetTimeManager())
        SetBuiltinShaderTimeValues(float(time->GetFrameTime()), time->GetDeltaTime(), time->GetSmoothDeltaTime());

    const Vector3f& position = matrices.position;
    crd::SetVector(values, "_WorldSpaceCameraPos", Vector4f(position.x, position.y, position.z, 0.0f));
    Matrix4x4f worldToCamera;
    worldToCamera.MakeScale(Vector3f(1.0f, 1.0f, -1.0f));
    worldToCamera.MultiplyInPlace(matrices.worldToCamera);
    crd::SetMatrix(values, "tessaly_WorldToCamera", worldToCamera);
    Matrix4x4f cameraToWorld;
    // A singular view leaves the inverse all zero.
    Matrix4x4f::InvertAffine(worldToCamera, cameraToWorld);
    crd::SetMatrix(values, "tessaly_CameraToWorld", cameraToWorld);

    Matrix4x4f reflection = worldToCamera;
    reflection[12] = reflection[13] = reflection[14] = 0.0f;
    Matrix4x4f flipY;
    flipY.MakeScale(Vector3f(1.0f, -1.0f, 1.0f));
    reflection.MultiplyInPlace(flipY);
    FastPropertyName reflectionName;
    reflectionName.AssignFromName("_Reflection");
    if (reflectionName.index != -1)
        sheet.SetMatrixValue(reflectionName.index, reflection.GetPtr());
    ComputeWorldClipPlanes(static_cast<GfxDeviceBase&>(device));

    const CameraClipInputs inputs{m_NearClip,
                                  m_FarClip,
                                  m_OrthographicSize,
                                  m_Aspect,
                                  (m_Implicit & kImplicitProjection) == 0,
                                  values.vectors[kShaderVecProjectionParams].x < 0.0f,
                                  GraphicsCapsInstance()->usesReversedDepth};
    const CameraClipValues clip = ComputeCameraClipValues(inputs, matrices.projection);
    crd::SetVector(values, "_ProjectionParams", clip.projectionParams);
    const Rectf pixels = ComputePixelRect();
    crd::SetVector(values, "_ScreenParams",
                   Vector4f(pixels.width, pixels.height, 1.0f + 1.0f / pixels.width, 1.0f + 1.0f / pixels.height));
    crd::SetVector(values, "_ZBufferParams", clip.zBufferParams);
    crd::SetVector(values, "tessaly_OrthoParams", clip.orthoParams);
    crd::SetMatrix(values, "tessaly_CameraProjection", matrices.projection);
    Matrix4x4f inverseProjection;
    Matrix4x4f::InvertGeneral(matrices.projection, inverseProjection);
    crd::SetMatrix(values, "tessaly_CameraInvProjection", inverseProjection);
}

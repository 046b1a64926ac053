#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraScriptService.h"
#include "Runtime/Camera/Culling/CameraCullingOutput.h"
#include "Runtime/Camera/Culling/CullingGroup.h"
#include "Runtime/Camera/Lighting/LightCulling.h"
#include "Runtime/Camera/Shadows/ShadowCasterCulling.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Graphics/Renderer/BaseRenderer.h"
#include "Runtime/Graphics/Renderer/Renderer.h"
#include "Runtime/Graphics/Renderer/RendererScene.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/ShaderTagRegistry.h"
#include "Runtime/Transform/Transform.h"

namespace
{
// Clears the camera's culling byte however the cull ends.
class CullingScope
{
public:
    explicit CullingScope(bool& culling) : m_Culling(culling) { m_Culling = true; }
    ~CullingScope() { m_Culling = false; }
    CullingScope(const CullingScope&) = delete;
    CullingScope& operator=(const CullingScope&) = delete;

private:
    bool& m_Culling;
};

void CollectSources(CameraCullingOutput& output, RendererScene* scene, IntermediateRendererList& cameraRenderers)
{
    for (RendererSource& source : output.sources)
        source = RendererSource{};
    if (scene != nullptr)
    {
        output.sources[kStaticSceneRenderers] =
            RendererSource{scene->GetBounds(), scene->GetItems(), scene->GetStaticCount()};
        output.sources[kDynamicSceneRenderers] =
            RendererSource{scene->GetDynamicBounds(), scene->GetDynamicItems(), scene->GetDynamicCount()};
        IntermediateRendererList& shared = scene->GetIntermediateRenderers();
        output.sources[kSceneIntermediateRenderers] =
            RendererSource{shared.GetBounds(), shared.GetItems(), shared.GetCount()};
    }
    output.sources[kCameraIntermediateRenderers] =
        RendererSource{cameraRenderers.GetBounds(), cameraRenderers.GetItems(), cameraRenderers.GetCount()};
    output.parameters.rendererSources = output.sources;
}

// The shadowed-light records of the visible lights and their caster culling jobs: the directional
// lights always, the on-screen spot and point lights when the quality level and the path draw shadows.
void ScheduleShadowCasters(CameraCullingOutput& output)
{
    const VisibleLightList& lights = output.visibleLights;
    const size_t directional = static_cast<size_t>(lights.directionalCount);
    ScheduleShadowCasterCulling(AssignShadowIndices(output, 0, directional), output);
    const QualitySettings* quality = GetQualitySettings();
    if (quality == nullptr || quality->GetCurrent().shadows == 0 || output.renderingPath == kRenderPathVertexLit)
        return;
    const size_t first = output.shadowedLights.size();
    AssignShadowIndices(output, directional, directional + static_cast<size_t>(lights.spotCount + lights.pointCount));
    ScheduleLocalShadowCasterCulling(first, output.shadowedLights.size(), output);
}
} // namespace

LightCullingCamera Camera::LightCullingInput() const
{
    LightCullingCamera input;
    input.position = GetPosition();
    const Transform* transform = GetTransformPtr();
    input.viewDirection =
        transform != nullptr ? transform->TransformDirection(Vector3f(0.0f, 0.0f, 1.0f)) : Vector3f(0.0f, 0.0f, 1.0f);
    input.projectionNear = m_NearClip;
    input.nearClip = m_NearClip;
    input.farClip = m_FarClip;
    input.worldToClip = GetWorldToClipMatrix();
    const QualitySettings* quality = GetQualitySettings();
    input.shadowDistance = quality != nullptr ? quality->GetShadowDistance() : 0.0f;
    return input;
}

void Camera::Cull(CameraCullingOutput& output, uint32_t extraFlags)
{
    CullingRequest request;
    request.camera = this;
    request.flags =
        extraFlags | CullingRequest::kCullLights | (m_OcclusionCulling ? uint32_t(CullingRequest::kOcclusion) : 0u);
    CullWithParameters(request, output);
}

void Camera::CullWithReplacement(Shader* replacementShader, const char* replacementTag, CameraCullingOutput& output)
{
    CullingRequest request;
    request.camera = this;
    request.replacementShader = replacementShader;
    request.replacementTag =
        replacementTag == nullptr || replacementTag[0] == '\0' ? -1 : ShaderTagRegistry::GetOrRegister(replacementTag);
    request.flags = CullingRequest::kForce | CullingRequest::kCullLights |
                    (m_OcclusionCulling ? uint32_t(CullingRequest::kOcclusion) : 0u);
    CullWithParameters(request, output);
}

void Camera::CullWithParameters(const CullingRequest& request, CameraCullingOutput& output)
{
    if (m_IsCulling)
    {
        ErrorStringObject("Recursive culling with the same camera is not possible.", GetInstanceID());
        return;
    }
    if (!IsValidToRender())
        return;
    // Set before the pre-cull scripts run, so one that culls this camera again is refused instead of
    // recursing.
    CullingScope scope(m_IsCulling);
    if (GameObject* gameObject = GetGameObjectPtr())
        gameObject->SendMessageToComponents(kOnPreCull, nullptr);
    if (CameraScriptService* scripts = GetCameraScriptService())
        scripts->FireOnPreCull(*this);
    if ((request.flags & CullingRequest::kForce) == 0)
    {
        GameObject* gameObject = GetGameObjectPtr();
        if (gameObject == nullptr || !gameObject->IsActiveInHierarchy() || !GetEnabled())
            return;
    }
    ComputeCullingParameters(output.parameters);
    output.renderingPath = GetRenderingPath();
    CullingGroupManager::UpdateForCamera(output.parameters, GetInstanceID());

    Renderer::ProcessPendingSceneUpdates(false);
    RendererScene* scene = GetRendererScene();
    if (scene != nullptr)
        scene->RefreshDirtyBounds();
    CollectSources(output, scene, m_IntermediateRenderers);
    // Nothing gives a camera a replacement of its own, so only the request's applies.
    output.replacementShader = request.replacementShader;
    output.replacementTag = request.replacementShader != nullptr ? request.replacementTag : -1;
    const bool cullLights = (request.flags & CullingRequest::kCullLights) != 0;
    if (cullLights)
        SetupShadowCullData(*this, output.replacementShader, output.replacementTag, output.parameters,
                            output.shadowCullData);

    if (!ScheduleVisibilityJobs(output))
        return;
    ScheduleCallbackListJob(output);
    WaitForJobGroup(output.visibilityFence.handle);
    // The culled callbacks mark renderers visible in the flags word the callback-list job reads their
    // types from, so they run once that job is done.
    WaitForJobGroup(output.callbackListsFence);
    EngineCallbacks::Get().renderersCulled.Invoke(output.visibleIndices, output.sources);

    if (scene != nullptr)
        scene->SetRendering(true);
    for (BaseRenderer* renderer : output.willRenderObject)
        if (const Tessaly::Component* component = renderer->GetComponent())
            if (GameObject* gameObject = component->GetGameObjectPtr())
                gameObject->SendMessageToComponents(kOnWillRenderObject, nullptr);
    if (scene != nullptr)
        scene->SetRendering(false);

    if (cullLights)
    {
        CullLights(output, LightCullingInput(), GetJobWorkerCount());
        ScheduleShadowCasters(output);
    }

    const Matrix4x4f& worldToCamera = GetWorldToCameraMatrix();
    for (int type = 0; type < EngineCallbacks::kRendererTypeListCount; ++type)
    {
        dynamic_array<BaseRenderer*>& list = output.typeVisibleLists[type];
        if (!list.empty())
            InvokeRendererCallbackList(EngineCallbacks::Get().visibleRenderersOfType[type], list.data(), list.size(),
                                       this, worldToCamera);
    }
    output.isCulled = true;
}

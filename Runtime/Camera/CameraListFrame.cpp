#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Camera/Culling/CameraCullingOutput.h"
#include "Runtime/Camera/ReflectionProbes/ReflectionProbeManager.h"
#include "Runtime/Camera/Rendering/CameraRenderFlags.h"
#include "Runtime/Graphics/Renderer/RendererScene.h"
#include "Runtime/Shaders/GlobalShaderState.h"

namespace cameralistframedetail
{
Camera* Resolve(int32_t id)
{
    return PPtr<Camera>(id).Dereference();
}

// Only the main display shows anything on this platform.
bool IsDisplayActive(int32_t displayIndex)
{
    return displayIndex == 0;
}

void ApplySceneRemovals()
{
    if (RendererScene* scene = GetRendererScene())
        scene->ApplyPendingRemovals();
}
} // namespace cameralistframedetail

namespace clf = cameralistframedetail;

void CameraList::RenderCamera(int32_t id)
{
    // The static part of the renderer scene is always empty here, so preparing it only applies removals.
    clf::ApplySceneRemovals();
    Camera* camera = clf::Resolve(id);
    if (camera == nullptr)
        return;
    currentCamera = id;
    if (renderDepth == cullingOutputs.size() && !AddCullingOutput())
        return;
    {
        CameraCullingOutput& output = *cullingOutputs[renderDepth];
        ++renderDepth;
        if (camera->IsActiveAndEnabled())
            camera->Cull(output, 0);
        // Culling runs scripts that may disable the camera.
        GlobalShaderState* global = GlobalShaderStateInstance();
        if (camera->IsActiveAndEnabled() && global != nullptr)
        {
            camera->UpdateVelocity();
            camera->Render(output, global->properties, nullptr, kRenderSetsTargetAndViewport);
        }
        output.Clear();
        --renderDepth;
    }
    if (Camera* rendered = clf::Resolve(id))
        rendered->GetIntermediateRenderers().Truncate(0);
    clf::ApplySceneRemovals();
}

void CameraList::RenderOffscreenCameras()
{
    {
        WalkScope walk(*this);
        for (int32_t id : offscreenCameras)
            RenderCamera(id);
    }
    if (ReflectionProbeManager* probes = ReflectionProbeManagerInstance())
    {
        probes->QueueEveryFrameProbes();
        probes->RebuildFrameData();
        probes->ProcessCommands();
    }
}

void CameraList::RenderOnscreenCameras(int32_t displayIndex)
{
    WalkScope walk(*this);
    for (int32_t id : onscreenCameras)
    {
        const Camera* camera = clf::Resolve(id);
        if (camera != nullptr && camera->m_TargetDisplay == displayIndex && clf::IsDisplayActive(displayIndex))
            RenderCamera(id);
    }
}

bool CameraList::AnyCameraWantsMotionVectors() const
{
    for (const CameraIDList* ids : {&onscreenCameras, &offscreenCameras})
        for (int32_t id : *ids)
        {
            const Camera* camera = clf::Resolve(id);
            if (camera != nullptr && camera->GetEnabled() &&
                (camera->m_DepthTextureMode & kDepthTextureModeMotionVectors) != 0)
                return true;
        }
    return false;
}

void CameraList::StorePreviousMatrices()
{
    for (const CameraIDList* ids : {&onscreenCameras, &offscreenCameras})
        ForEachResolved(*ids, [](Camera& camera) { camera.StorePreviousViewProjection(); });
}

void CameraList::ReleaseIntermediateRenderers()
{
    if (RendererScene* scene = GetRendererScene())
        scene->RefreshDirtyBounds();
    for (const CameraIDList* ids : {&offscreenCameras, &onscreenCameras})
        ForEachResolved(*ids, [](Camera& camera) { camera.GetIntermediateRenderers().Truncate(0); });
}

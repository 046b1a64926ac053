#include "Runtime/Camera/CameraFrameSteps.h"

#include "Runtime/Camera/CameraList.h"
#include "Runtime/Camera/LightProbes/LightProbeProxyVolumeManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Renderer/Renderer.h"
#include "Runtime/Graphics/Renderer/RendererScene.h"

bool CameraFrameSteps::NeedsFrameReset()
{
    const CameraList* list = CameraListInstance();
    return list != nullptr && list->AnyCameraWantsMotionVectors();
}

void CameraFrameSteps::ResetFrame()
{
    if (RendererScene* scene = GetRendererScene())
        scene->CopyWorldMatrices();
    if (CameraList* list = CameraListInstance())
        list->StorePreviousMatrices();
}

void CameraFrameSteps::UpdateRenderers()
{
    Renderer::ProcessPendingSceneUpdates(true);
}

void CameraFrameSteps::UpdateProbesAndLighting()
{
    if (LightProbeProxyVolumeManager* volumes = LightProbeProxyVolumeManagerInstance())
        volumes->Update();
    Renderer::ProcessPendingSceneUpdates(true);
}

void CameraFrameSteps::BeginFrame()
{
    if (CameraList* list = CameraListInstance())
        list->RenderOffscreenCameras();
    RenderTexture::SetActiveTarget(nullptr);
}

void CameraFrameSteps::RenderDisplay(int displayIndex)
{
    if (CameraList* list = CameraListInstance())
        list->RenderOnscreenCameras(displayIndex);
}

void CameraFrameSteps::BatchModePass()
{
    if (CameraList* list = CameraListInstance())
        list->ReleaseIntermediateRenderers();
}

void CameraFrameSteps::EndOfFramePass()
{
    if (RendererScene* scene = GetRendererScene())
        scene->GetIntermediateRenderers().Truncate(0);
}

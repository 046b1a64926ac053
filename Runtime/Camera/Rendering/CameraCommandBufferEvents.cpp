#include "Runtime/Camera/Rendering/CameraCommandBufferEvents.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/RenderLoopContext.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Shaders/GlobalShaderState.h"

void RunCameraEvent(Camera& camera, CameraEvent event, RenderNodeQueue& queue)
{
    CommandBufferEventLists& lists = camera.GetCommandBuffers();
    GlobalShaderState* passState = GlobalShaderStateInstance();
    if (passState == nullptr || lists.GetList(event).empty())
        return;
    lists.PrepareEvent(event, *passState, queue);
    lists.ExecuteEvent(event, *passState, queue);
}

void RunCameraEvent(Camera& camera, CameraEvent event)
{
    if (camera.GetCommandBuffers().GetList(event).empty())
        return;
    if (RenderLoopContext* context = camera.GetRenderLoop().GetContext())
    {
        RunCameraEvent(camera, event, *context->commandBufferNodes);
        return;
    }
    RenderNodeQueue queue(kMemTempAlloc);
    RunCameraEvent(camera, event, queue);
}

#include "Runtime/Camera/RenderLoops/RenderLoopContext.h"

#include <new>

#include "Runtime/Camera/Culling/SharedRendererScene.h"
#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"

namespace
{
SharedObjectFreeList<RenderLoopContext>& FreeContexts()
{
    static SharedObjectFreeList<RenderLoopContext> list(kMemRenderer);
    return list;
}
} // namespace

RenderLoopContext* RenderLoopContext::Create(Camera& camera, SharedRendererScene& scene, CameraRenderLoop& holder)
{
    RenderLoopContext* context = FreeContexts().TakeOrMake();
    if (context == nullptr)
        return nullptr;
    context->camera = &camera;
    scene.AddReference();
    context->scene = &scene;
    context->visibleNodes = &scene.visibleNodes;
    context->commandBufferNodes = &scene.commandBufferNodes;
    context->renderLoop = &holder;
    holder.AdoptContext(context);
    return context;
}

void RenderLoopContext::LastReferenceDropped(MemLabel)
{
    if (scene != nullptr)
        scene->DropReference(kMemTempJobAlloc);
    camera = nullptr;
    cullingParameters = CameraCullingParameters();
    worldToCamera = Matrix4x4f::identity;
    viewport = {};
    cameraPosition = Vector3f(0.0f, 0.0f, 0.0f);
    orthographicSort = false;
    hasReplacementShader = false;
    replacementShader = nullptr;
    replacementTag = -1;
    scene = nullptr;
    visibleNodes = nullptr;
    commandBufferNodes = nullptr;
    opaqueObjects.clear();
    transparentObjects.clear();
    renderLoop = nullptr;
    FreeContexts().Give(this);
}

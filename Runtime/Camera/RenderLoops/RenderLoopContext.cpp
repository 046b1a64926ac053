#include "Runtime/Camera/RenderLoops/RenderLoopContext.h"

#include <new>

#include "Runtime/Camera/Culling/SharedRendererScene.h"
#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"
#include "Runtime/Core/Allocator/MemoryManager.h"

RenderLoopContext* RenderLoopContext::Create(Camera& camera, SharedRendererScene& scene, CameraRenderLoop& holder)
{
    void* memory = TESSALY_MALLOC_ALIGNED(kMemTempJobAlloc, sizeof(RenderLoopContext), 16);
    if (memory == nullptr)
        return nullptr;
    auto* context = new (memory) RenderLoopContext();
    context->camera = &camera;
    scene.AddReference();
    context->scene = &scene;
    context->visibleNodes = &scene.visibleNodes;
    context->commandBufferNodes = &scene.commandBufferNodes;
    context->renderLoop = &holder;
    holder.AdoptContext(context);
    return context;
}

RenderLoopContext::~RenderLoopContext()
{
    if (scene != nullptr)
        scene->DropReference(kMemTempJobAlloc);
}

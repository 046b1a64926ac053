#pragma once
#include "Runtime/Camera/Lighting/VisibleLight.h"
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Containers/ThreadSharedObject.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"

// The snapshot of one culling result that a camera's render loops read: the visible renderers' nodes, the
// nodes command buffers add and the visible lights. Built once on the main thread, then only read; the culling result
// and every render-loop context rendering from it hold a reference, and the last to drop it destroys it, on whatever
// thread that is.
class SharedRendererScene : public ThreadSharedObject
{
public:
    explicit SharedRendererScene(MemLabel label) : visibleNodes(label), commandBufferNodes(label) {}

    // Allocated under "TempJobAlloc" with a count of 1; give it back with DropReference(kMemTempJobAlloc).
    static SharedRendererScene* Create();

    RenderNodeQueue visibleNodes;
    RenderNodeQueue commandBufferNodes;
    VisibleLightList visibleLights;

protected:
    ~SharedRendererScene() override = default;
};

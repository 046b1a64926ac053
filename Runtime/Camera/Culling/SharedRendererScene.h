#pragma once
#include "Runtime/Camera/Lighting/VisibleLight.h"
#include "Runtime/Camera/ReflectionProbes/ReflectionProbeFrameData.h"
#include "Runtime/Camera/RenderLoops/ForwardLightLists.h"
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Containers/SharedObjectFreeList.h"
#include "Runtime/Core/Containers/ThreadSharedObject.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"

// The snapshot of one culling result that a camera's render loops read: the visible renderers' nodes, the
// nodes command buffers add, the visible lights and each node's lights. Built once on the main thread, then only read;
// the culling result and every render-loop context rendering from it hold a reference, and the last to drop it destroys
// it, on whatever thread that is, and the scene goes back to the scenes' free list, emptied.
class SharedRendererScene : public ThreadSharedObject
{
public:
    // Every array of the scene under the label.
    explicit SharedRendererScene(MemLabel label);

    // A count of 1; its holders drop it with DropReference. Null when memory runs out.
    static SharedRendererScene* Create();

    RenderNodeQueue visibleNodes;
    RenderNodeQueue commandBufferNodes;
    VisibleLightList visibleLights;
    // Written by the light-list job: readers of lightLists wait on the fence first.
    JobGroupHandle lightListsFence;
    ForwardLightLists lightLists;
    ForwardLightListsJob lightListsJob;
    // The reflection-probe manager's frame data as it was when the scene was built.
    ReflectionProbeFrameData reflectionProbeData;

    // Starts the per-node light lists over the nodes and lights already in the scene.
    void ScheduleLightLists(int32_t renderingPath);
    // Waits for the light-list job without clearing its fence.
    void WaitForLightLists();

protected:
    // Waits for the light-list job, whose results the scene owns.
    ~SharedRendererScene() override;
    // Waits for the light-list job, then empties the scene, dropping its nodes' and lights' references,
    // for its next render.
    void LastReferenceDropped(MemLabel label) override;

private:
    friend class SharedObjectFreeList<SharedRendererScene>;
};

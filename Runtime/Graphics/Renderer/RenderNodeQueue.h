#pragma once
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Allocator/PageAllocator.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/GfxDevice/RenderNode.h"

// The nodes of one render (a camera's visible renderers, or one shadow-casting light's casters), with the
// pages their materials and type data live in. Built once, read by the render loops, destroyed with its
// owner; the nodes hold their references until then.
class RenderNodeQueue
{
public:
    explicit RenderNodeQueue(MemLabel label);
    ~RenderNodeQueue() { Clear(); }
    RenderNodeQueue(const RenderNodeQueue&) = delete;
    RenderNodeQueue& operator=(const RenderNodeQueue&) = delete;

    // Runs each node's clean-up and gives back its property sheet and material references; the node
    // array keeps its capacity and the pages stay for the next build.
    void Clear();

    uint32_t GetNodeCount() const { return static_cast<uint32_t>(nodes.size()); }
    RenderNode* GetNodes() { return nodes.data(); }
    const RenderNode* GetNodes() const { return nodes.data(); }
    RenderNode& GetNode(uint32_t index) { return nodes[index]; }
    const RenderNode& GetNode(uint32_t index) const { return nodes[index]; }
    int32_t GetExtractedCount() const { return extractedCount; }
    int32_t GetProjectorNodeCount() const { return projectorNodeCount; }

    dynamic_array<RenderNode> nodes;
    PageAllocator pages;
    // Nodes of renderers from the last build; projector nodes follow them.
    int32_t extractedCount = 0;
    int32_t projectorNodeCount = 0;
};

#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"

#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Shaders/SharedMaterialData.h"

RenderNodeQueue::RenderNodeQueue(MemLabel label) : nodes(label), pages("RenderNodeQueue", label) {}

void RenderNodeQueue::Clear()
{
    for (uint32_t i = 0; i < nodes.size(); ++i)
    {
        RenderNode& node = nodes[i];
        if (node.cleanupCallback != nullptr)
            node.cleanupCallback(nodes.data(), i);
        if (node.customProperties != nullptr)
            const_cast<ShaderPropertySheet*>(node.customProperties)->DropReference(kMemShader);
        for (int32_t m = 0; m < node.materialCount && node.materials != nullptr; ++m)
            node.materials[m].sharedData->DropReference(kMemMaterial);
    }
    nodes.clear();
    pages.RecycleAllPages();
    extractedCount = 0;
    projectorNodeCount = 0;
}

#pragma once
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestMesh.h"
#include "Runtime/Graphics/Renderer/IntermediateRenderer.h"

// A frame's intermediate renderer of the camera benchmarks: draws its world-space test mesh with whatever
// pass the loop applied.
class BenchMeshRenderer : public IntermediateRenderer
{
public:
    BenchMeshRenderer(glestest::Mesh& mesh, int32_t materialID, const AABB& bounds)
        : IntermediateRenderer(kCanvasBatchRendererType), m_Mesh(mesh)
    {
        Initialize(Matrix4x4f::identity, bounds, materialID, 0, 0, false);
    }
    int32_t FillRenderNode(RenderNode* nodes, const RenderNodeFillEntry& entry) override
    {
        const int32_t index = FillRenderNodeData(nodes, entry);
        if (index >= 0)
        {
            nodes[index].renderCallback = &Draw;
            nodes[index].customData = &m_Mesh;
        }
        return index;
    }

private:
    static void Draw(const RenderNode* nodes, uint32_t index, const void*, uint32_t)
    {
        static_cast<glestest::Mesh*>(nodes[index].customData)->Draw(glestest::Layout(false, false));
    }
    glestest::Mesh& m_Mesh;
};

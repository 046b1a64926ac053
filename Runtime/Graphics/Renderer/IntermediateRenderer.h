#pragma once
#include <cstdint>

#include "Runtime/Graphics/Renderer/BaseRenderer.h"

// A renderer no game object owns: made for one frame, culled and extracted like any renderer, and
// destroyed by the list that holds it. Its matrix and bounds are fixed at initialisation. Main thread.
class IntermediateRenderer : public BaseRenderer
{
public:
    static constexpr uint32_t kCanvasBatchRendererType = 9;

    explicit IntermediateRenderer(uint32_t rendererType) : BaseRenderer(rendererType) {}
    // Leaves the renderer invisible and gives back its custom properties.
    ~IntermediateRenderer() override;

    // The layer becomes 0 when above 31; the shadow settings replace the flags' shadow and motion bits.
    void Initialize(const Matrix4x4f& matrix, const AABB& localBounds, int32_t materialID, int32_t layer,
                    uint32_t shadowCastingMode, bool receiveShadows);

    int GetLayer() const override { return m_Layer; }
    int GetMaterialCount() const override { return 1; }
    int32_t GetMaterialID(int) const override { return m_MaterialID; }
    void UpdateTransformInfo() override {}
    uint32_t GetLayerMask() const { return 1u << m_Layer; }

    // 0 no scale, 1 uniform scale, 2 non-uniform scale, from the lengths of the matrix's axes.
    static uint32_t ComputeScaleClass(const Matrix4x4f& matrix);

private:
    int32_t m_MaterialID = 0;
    int32_t m_Layer = 0;
};

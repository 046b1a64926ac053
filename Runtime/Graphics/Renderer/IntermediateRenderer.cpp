#include "Runtime/Graphics/Renderer/IntermediateRenderer.h"

#include <algorithm>
#include <cmath>

#include "Runtime/GfxDevice/ShaderPropertySheet.h"

IntermediateRenderer::~IntermediateRenderer()
{
    m_RendererData.rendererFlags &= static_cast<uint16_t>(~RendererData::kVisible);
    if (m_RendererData.customProperties != nullptr)
        m_RendererData.customProperties->DropReference(kMemShader);
}

void IntermediateRenderer::Initialize(const Matrix4x4f& matrix, const AABB& localBounds, int32_t materialID,
                                      int32_t layer, uint32_t shadowCastingMode, bool receiveShadows)
{
    m_MaterialID = materialID;
    m_Layer = layer >= 0 && layer <= 31 ? layer : 0;
    RendererData& data = m_RendererData;
    constexpr uint16_t kReplaced = RendererData::kCastShadowsMask | RendererData::kReceiveShadows |
                                   RendererData::kHasLastFramePositions | RendererData::kMotionVectorsMask;
    data.rendererFlags = static_cast<uint16_t>(
        (data.rendererFlags & ~kReplaced) |
        ((shadowCastingMode << RendererData::kCastShadowsShift) & RendererData::kCastShadowsMask) |
        (receiveShadows ? RendererData::kReceiveShadows : 0));
    data.worldMatrix = matrix;
    data.transformType = ComputeScaleClass(matrix);
    data.localAABB = localBounds;
    data.worldAABB = TransformBoundingBox(localBounds, matrix);
    BecameVisible();
    transformDirty = false;
    boundsDirty = false;
}

uint32_t IntermediateRenderer::ComputeScaleClass(const Matrix4x4f& matrix)
{
    constexpr float kTolerance = 0.00001f;
    float lengths[3];
    for (int axis = 0; axis < 3; ++axis)
    {
        const float x = matrix.Get(0, axis), y = matrix.Get(1, axis), z = matrix.Get(2, axis);
        lengths[axis] = x * x + y * y + z * z;
    }
    const float lo = std::min({lengths[0], lengths[1], lengths[2]});
    const float hi = std::max({lengths[0], lengths[1], lengths[2]});
    if (lo >= 1.0f - kTolerance && hi <= 1.0f + kTolerance)
        return 0;
    if (lo != 0.0f && std::sqrt(hi) / std::sqrt(lo) < 1.0f + kTolerance)
        return 1;
    return 2;
}

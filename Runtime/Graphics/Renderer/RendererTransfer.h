#pragma once
#include <type_traits>

#include "Runtime/BaseClasses/ComponentTransfer.h"
#include "Runtime/Graphics/Renderer/Renderer.h"
#include "Runtime/Transform/Transform.h"

namespace renderertransferdetail
{
// Lightmap fields: kept in builds and by the light baking, which reads them back.
constexpr uint32_t kLightmapMetaFlags = 0x800001;
// Carried by the nodes of vector values.
constexpr uint32_t kVectorNodeMetaFlag = 0x200000;

struct StoredVector4
{
    Vector4f& value;

    static const char* GetTypeString() { return "Vector4f"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
            transfer.GetCursor().Node().m_MetaFlag |= kVectorNodeMetaFlag;
        transfer.Transfer(value.x, "x");
        transfer.Transfer(value.y, "y");
        transfer.Transfer(value.z, "z");
        transfer.Transfer(value.w, "w");
    }
};

struct StoredStaticBatchInfo
{
    uint16_t& firstSubMesh;
    uint16_t& subMeshCount;

    static const char* GetTypeString() { return "StaticBatchInfo"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(firstSubMesh, "firstSubMesh");
        transfer.Transfer(subMeshCount, "subMeshCount");
    }
};

// A field of the packed flags word stored as one byte.
template <class TransferFunction>
void TransferFlagBits(TransferFunction& transfer, uint16_t& flags, int shift, uint16_t mask, const char* name,
                      uint32_t metaFlags)
{
    uint8_t value = static_cast<uint8_t>((flags >> shift) & mask);
    transfer.Transfer(value, name, metaFlags);
    if constexpr (kIsReadingTransfer<TransferFunction>)
        flags = static_cast<uint16_t>((flags & ~(mask << shift)) | ((value & mask) << shift));
}
} // namespace renderertransferdetail

// The same fields in the same order for every backend; the byte fields go into the packed flags
// through the masks of their widths.
template <class TransferFunction> void Renderer::Transfer(TransferFunction& transfer)
{
    namespace rtd = renderertransferdetail;
    Tessaly::Component::Transfer(transfer);
    RendererData& data = m_RendererData;

    bool enabled = m_Enabled != 0;
    transfer.Transfer(enabled, "m_Enabled", kMetaCompactForm);
    if constexpr (kIsReadingTransfer<TransferFunction>)
        m_Enabled = enabled ? 1 : 0;
    rtd::TransferFlagBits(transfer, data.rendererFlags, RendererData::kCastShadowsShift, 0x3, "m_CastShadows",
                          kNoMetaFlags);
    rtd::TransferFlagBits(transfer, data.rendererFlags, 8, 0x1, "m_ReceiveShadows", kMetaByteIsBoolean);
    rtd::TransferFlagBits(transfer, data.rendererFlags, RendererData::kMotionVectorsShift, 0x3, "m_MotionVectors",
                          kNoMetaFlags);
    uint16_t lightProbeUsage = data.lightProbeUsage;
    rtd::TransferFlagBits(transfer, lightProbeUsage, 0, RendererData::kLightProbeUsageMask, "m_LightProbeUsage",
                          kNoMetaFlags);
    data.lightProbeUsage = static_cast<uint8_t>(lightProbeUsage);
    rtd::TransferFlagBits(transfer, data.rendererFlags, RendererData::kReflectionProbeUsageShift, 0x3,
                          "m_ReflectionProbeUsage", kNoMetaFlags);
    transfer.Align();

    transfer.Transfer(data.lightmapIndex, "m_LightmapIndex", rtd::kLightmapMetaFlags);
    transfer.Transfer(data.dynamicLightmapIndex, "m_LightmapIndexDynamic", rtd::kLightmapMetaFlags);
    rtd::StoredVector4 tilingOffset{data.lightmapST};
    transfer.Transfer(tilingOffset, "m_LightmapTilingOffset", rtd::kLightmapMetaFlags);
    rtd::StoredVector4 tilingOffsetDynamic{data.dynamicLightmapST};
    transfer.Transfer(tilingOffsetDynamic, "m_LightmapTilingOffsetDynamic", rtd::kLightmapMetaFlags);
    transfer.Transfer(m_Materials, "m_Materials");
    rtd::StoredStaticBatchInfo staticBatch{data.staticBatchFirstSubMesh, data.staticBatchSubMeshCount};
    transfer.Transfer(staticBatch, "m_StaticBatchInfo", kMetaCompactForm);
    transfer.Transfer(m_StaticBatchRoot, "m_StaticBatchRoot", kMetaCompactForm);
    transfer.Transfer(m_ProbeAnchor, "m_ProbeAnchor");
    transfer.Transfer(m_LightProbeVolumeOverride, "m_LightProbeVolumeOverride");
    transfer.Align();

    transfer.Transfer(m_SortingLayerID, "m_SortingLayerID", kMetaCompactForm);
    transfer.Transfer(m_SortingOrder, "m_SortingOrder", kMetaCompactForm);
    transfer.Align();
}

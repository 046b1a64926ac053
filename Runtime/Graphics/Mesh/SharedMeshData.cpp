#include "Runtime/Graphics/Mesh/SharedMeshData.h"

#include <algorithm>

SharedMeshData::SharedMeshData(MemLabel label)
    : m_BindPose(label), m_Skin(label), m_CachedSkin2(label), m_CachedSkin1(label)
{
    m_SubMeshes.push_back(SubMesh());
}

SharedMeshData::SharedMeshData(const SharedMeshData& other)
    : SharedMeshBatchData(), m_IndexBuffer(other.m_IndexBuffer), m_SubMeshes(other.m_SubMeshes),
      m_BindPose(other.m_BindPose), m_Skin(other.m_Skin), m_CachedSkin2(other.m_CachedSkin2),
      m_CachedSkin1(other.m_CachedSkin1)
{
    m_VertexData.CopyWithChannels(other.m_VertexData, other.m_VertexData.GetChannelMask());
}

void SharedMeshData::UpdateBatchData()
{
    static_assert(kVertexStreamCount == kMaxBatchVertexStreams);
    m_HasBatchData = false;
    if (!m_BatchSubMeshes.resize(m_SubMeshes.size(), true))
        return;
    for (size_t i = 0; i < m_SubMeshes.size(); i++)
    {
        const SubMesh& s = m_SubMeshes[i];
        m_BatchSubMeshes[i] = SubMeshRange{s.firstByte,          s.indexCount,  s.topology,   s.expandedFirstByte,
                                           s.expandedIndexCount, s.firstVertex, s.vertexCount};
    }
    subMeshes = m_BatchSubMeshes.data();
    subMeshCount = static_cast<uint32_t>(m_BatchSubMeshes.size());
    indexData = m_IndexBuffer.empty() ? nullptr : m_IndexBuffer.data();
    indexBytes = static_cast<uint32_t>(m_IndexBuffer.size());
    const uint8_t* block = m_VertexData.GetDataPtr();
    for (int s = 0; s < kVertexStreamCount; s++)
    {
        const VertexStream& stream = m_VertexData.GetStream(s);
        vertices.streams[s] = block != nullptr && stream.channelMask != 0 ? block + stream.offset : nullptr;
        vertices.strides[s] = stream.stride;
    }
    std::copy(m_VertexData.GetChannels(), m_VertexData.GetChannels() + kVertexChannelCount, vertices.channels);
    channelMask = m_VertexData.GetChannelMask();
    // A mesh whose CPU copy was released after its upload draws from the device alone.
    batchable = block != nullptr && indexData != nullptr;
    m_HasBatchData = true;
}

const void* SharedMeshData::GetSkin(int bonesPerVertex)
{
    if (m_Skin.empty())
        return nullptr;
    switch (bonesPerVertex)
    {
    case 4:
        return m_Skin.data();
    case 2:
        if (m_CachedSkin2.empty() && m_CachedSkin2.resize(m_Skin.size(), true))
        {
            for (size_t i = 0; i < m_Skin.size(); i++)
            {
                const BoneInfluence& from = m_Skin[i];
                const float sum = from.weight[0] + from.weight[1];
                BoneInfluence2& to = m_CachedSkin2[i];
                // Two zero weights would divide to NaN; the first bone takes the vertex instead.
                to.weight[0] = sum != 0.0f ? from.weight[0] / sum : 1.0f;
                to.weight[1] = sum != 0.0f ? from.weight[1] / sum : 0.0f;
                // The kernels' records hold unsigned indices; Mesh::CheckBoneIndices refuses negative ones.
                to.boneIndex[0] = static_cast<uint32_t>(from.boneIndex[0]);
                to.boneIndex[1] = static_cast<uint32_t>(from.boneIndex[1]);
            }
        }
        return m_CachedSkin2.empty() ? nullptr : m_CachedSkin2.data();
    case 1:
        if (m_CachedSkin1.empty() && m_CachedSkin1.resize(m_Skin.size(), true))
        {
            for (size_t i = 0; i < m_Skin.size(); i++)
                m_CachedSkin1[i] = m_Skin[i].boneIndex[0];
        }
        return m_CachedSkin1.empty() ? nullptr : m_CachedSkin1.data();
    default:
        return nullptr;
    }
}

void SharedMeshData::ClearSkinCaches()
{
    m_CachedSkin2.clear();
    m_CachedSkin1.clear();
}

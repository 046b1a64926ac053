#include "Runtime/Graphics/Mesh/SharedMeshData.h"

SharedMeshData::SharedMeshData(MemLabel label)
    : m_BindPose(label), m_Skin(label), m_CachedSkin2(label), m_CachedSkin1(label)
{
    m_SubMeshes.push_back(SubMesh());
}

SharedMeshData::SharedMeshData(const SharedMeshData& other)
    : ThreadSharedObject(), m_IndexBuffer(other.m_IndexBuffer), m_SubMeshes(other.m_SubMeshes),
      m_BindPose(other.m_BindPose), m_Skin(other.m_Skin), m_CachedSkin2(other.m_CachedSkin2),
      m_CachedSkin1(other.m_CachedSkin1)
{
    m_VertexData.CopyWithChannels(other.m_VertexData, other.m_VertexData.GetChannelMask());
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

#include "Runtime/Graphics/Mesh/Mesh.h"

#include <algorithm>
#include <new>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/MessageDef.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Allocator/IndexAllocator.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

ClassTypeRecord Mesh::s_TypeRecord;

namespace
{
// Gives every mesh its identity in render nodes; slot 0 stays reserved.
IndexAllocator& MeshIndexAllocator()
{
    static IndexAllocator s_Allocator(kMemResource);
    return s_Allocator;
}
} // namespace

void Mesh::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<Mesh>(&NamedObject::s_TypeRecord, kClassID, "Mesh", "", false));
}

Mesh::Mesh(MemLabel label, ObjectCreationMode creationMode) : NamedObject(label, creationMode), m_Users(this)
{
    void* memory =
        AllocateWithLabelOrExit(sizeof(SharedMeshData), alignof(SharedMeshData), kMemVertexData, __FILE__, __LINE__);
    m_SharedData = new (memory) SharedMeshData(label);
    void* rendering = AllocateWithLabelOrExit(sizeof(SharedMeshRenderingData), alignof(SharedMeshRenderingData),
                                              kMemVertexData, __FILE__, __LINE__);
    m_RenderingData = new (rendering) SharedMeshRenderingData();
}

// What the clean-up gives back, for a mesh deleted without one.
Mesh::~Mesh()
{
    if (m_SharedData != nullptr)
        m_SharedData->DropReference(kMemVertexData);
    if (m_RenderingData != nullptr)
        m_RenderingData->DropReference(kMemVertexData);
    if (m_MeshIndex != 0)
        MeshIndexAllocator().FreeIndex(m_MeshIndex);
}

void Mesh::CleanupBeforeDestroy()
{
    NotifyUsers(kOnDidModifyMeshDelete);
    m_Users.Clear();
    m_CollisionData.Release();
    m_SharedData->DropReference(kMemVertexData);
    m_SharedData = nullptr;
    UnloadMeshData();
    m_RenderingData->DropReference(kMemVertexData);
    m_RenderingData = nullptr;
    if (m_MeshIndex != 0)
    {
        MeshIndexAllocator().FreeIndex(m_MeshIndex);
        m_MeshIndex = 0;
    }
}

void Mesh::AwakeAfterLoad(AwakeMode awakeMode)
{
    NamedObject::AwakeAfterLoad(awakeMode);
    ResetCaches();
    ConvertUnsupportedVertexFormats();
    UploadIfDirty();
    if (!m_IsReadable && m_SharedData->m_Skin.empty())
    {
        UnshareMeshData();
        // The layout and vertex count stay, so the mesh still draws from what it uploaded.
        if (!m_KeepVertices)
            m_SharedData->m_VertexData.FreeData();
        if (!m_KeepIndices)
            m_SharedData->m_IndexBuffer.release();
    }
    // Extraction jobs make nodes only of meshes that are ready.
    PrepareForNodes();
    if (m_MeshIndex == 0)
        m_MeshIndex = MeshIndexAllocator().AllocateIndex();
}

void Mesh::PostLoadPrepare()
{
    m_CollisionData.Bake(*this, static_cast<uint32_t>(m_MeshUsageFlags));
}

SharedMeshData* Mesh::AcquireSharedMeshData() const
{
    m_SharedData->AddReference();
    return m_SharedData;
}

StridedPointer Mesh::GetChannelBegin(int channel, uint8_t format, uint8_t minimumDimension) const
{
    const ChannelInfo& info = m_SharedData->m_VertexData.GetChannel(channel);
    if (info.format != format || info.dimension < minimumDimension)
        return StridedPointer{nullptr, 0};
    return m_SharedData->m_VertexData.GetChannelPointer(channel, 0);
}

StridedPointer Mesh::GetChannelEnd(int channel, uint8_t format, uint8_t minimumDimension) const
{
    const ChannelInfo& info = m_SharedData->m_VertexData.GetChannel(channel);
    if (info.format != format || info.dimension < minimumDimension)
        return StridedPointer{nullptr, 0};
    return m_SharedData->m_VertexData.GetChannelPointer(channel, GetVertexCount());
}

const uint16_t* Mesh::GetSubMeshIndexPointer(size_t subMesh) const
{
    const dynamic_array<uint8_t>& indices = m_SharedData->m_IndexBuffer;
    const uint32_t firstByte = m_SharedData->m_SubMeshes[subMesh].firstByte;
    if (indices.empty() || firstByte >= indices.size())
        return nullptr;
    return reinterpret_cast<const uint16_t*>(indices.data() + firstByte);
}

void Mesh::GetVertices(Vector3f* destination) const
{
    VertexData target;
    target.InitSingleChannel(destination, GetVertexCount(), kVertexChannelPosition, kVertexFormatFloat, 3);
    m_SharedData->m_VertexData.CopyChannelsTo(target, 1u << kVertexChannelPosition, GetVertexCount());
}

void Mesh::GetColors32(ColorRGBA32* destination) const
{
    VertexData target;
    target.InitSingleChannel(destination, GetVertexCount(), kVertexChannelColor, kVertexFormatUNorm8, 4);
    m_SharedData->m_VertexData.CopyChannelsTo(target, 1u << kVertexChannelColor, GetVertexCount());
}

void Mesh::GetColors(ColorRGBAf* destination) const
{
    CopyVertexChannel(kVertexChannelColor, 4, reinterpret_cast<float*>(destination));
}

void Mesh::CopyVertexChannel(int channel, uint8_t dimension, float* destination) const
{
    VertexData target;
    target.InitSingleChannel(destination, GetVertexCount(), channel, kVertexFormatFloat, dimension);
    m_SharedData->m_VertexData.CopyChannelsTo(target, 1u << channel, GetVertexCount());
}

void Mesh::UnshareMeshData()
{
    if (m_SharedData->GetRefCount() == 1)
    {
        // The count was read without ordering; an acquiring change of it makes the last other holder's
        // reads, released by its drop, end before our writes. Nobody else can take a reference meanwhile.
        m_SharedData->AddReference();
        m_SharedData->DropReference(kMemVertexData);
        // The caller is about to write what the description points into.
        m_SharedData->InvalidateBatchData();
        return;
    }
    void* memory =
        AllocateWithLabelOrExit(sizeof(SharedMeshData), alignof(SharedMeshData), kMemVertexData, __FILE__, __LINE__);
    SharedMeshData* copy = new (memory) SharedMeshData(*m_SharedData);
    m_SharedData->DropReference(kMemVertexData);
    m_SharedData = copy;
}

bool Mesh::CheckBoneIndices(int boneCount)
{
    if (m_MaxBoneIndex == -2)
        return false;
    if (m_MaxBoneIndex == -1)
    {
        int32_t largest = 0;
        for (const BoneInfluence& influence : m_SharedData->m_Skin)
        {
            for (int32_t index : influence.boneIndex)
            {
                if (index < 0)
                {
                    m_MaxBoneIndex = -2;
                    return false;
                }
                largest = std::max(largest, index);
            }
        }
        m_MaxBoneIndex = largest;
    }
    return m_MaxBoneIndex < boneCount;
}

void Mesh::GetStreamLayout(uint32_t streamMasks[kVertexStreamCount]) const
{
    if (!m_SharedData->m_Skin.empty() || !m_Shapes.channels.empty())
    {
        streamMasks[0] = kSkinnedStreamChannelsMask;
        streamMasks[1] = kUnskinnedStreamChannelsMask;
        streamMasks[2] = 0;
        streamMasks[3] = 0;
        return;
    }
    m_SharedData->m_VertexData.GetStreamMasks(streamMasks);
    streamMasks[0] = kAllVertexChannelsMask & ~(streamMasks[1] | streamMasks[2] | streamMasks[3]);
}

void Mesh::ResizeVertices(uint32_t vertexCount, uint32_t channels, uint32_t forcedChannels,
                          const ChannelFormat formats[kVertexChannelCount],
                          const uint32_t streamMasks[kVertexStreamCount])
{
    const uint32_t present = GetChannelMask();
    if (vertexCount == GetVertexCount() && channels == present && forcedChannels == 0)
        return;
    UnshareMeshData();
    const uint32_t colorBit = 1u << kVertexChannelColor;
    if ((present & forcedChannels & colorBit) != 0 && formats[kVertexChannelColor].format != kVertexFormatUNorm8)
        ConvertColorsToSerializedOrder();
    m_SharedData->m_VertexData.Resize(vertexCount, forcedChannels | (channels & ~present), present & ~channels,
                                      streamMasks, formats);
    dynamic_array<BoneInfluence>& skin = m_SharedData->m_Skin;
    if (!skin.empty())
        skin.resize_fill(vertexCount, BoneInfluence{}, true);
    m_StateBits |= kVerticesDirty;
}

void Mesh::AddChannel(int channel)
{
    SetChannelFormat(channel, DefaultChannelFormats()[channel].format, DefaultChannelFormats()[channel].dimension);
}

void Mesh::SetChannelFormat(int channel, uint8_t format, uint8_t dimension)
{
    ChannelFormat formats[kVertexChannelCount];
    m_SharedData->m_VertexData.GetChannelFormats(formats);
    formats[channel] = ChannelFormat{format, dimension};
    uint32_t streamMasks[kVertexStreamCount];
    GetStreamLayout(streamMasks);
    m_SharedData->m_VertexData.Resize(GetVertexCount(), 1u << channel, 0, streamMasks, formats);
}

void Mesh::RemoveChannel(int channel)
{
    ChannelFormat formats[kVertexChannelCount];
    m_SharedData->m_VertexData.GetChannelFormats(formats);
    uint32_t streamMasks[kVertexStreamCount];
    m_SharedData->m_VertexData.GetStreamMasks(streamMasks);
    m_SharedData->m_VertexData.Resize(GetVertexCount(), 0, 1u << channel, streamMasks, formats);
}

void Mesh::SetChannelsDirty(uint32_t vertexChannels, bool indicesChanged)
{
    if (vertexChannels != 0)
        m_StateBits |= kVerticesDirty;
    if (indicesChanged)
        m_StateBits |= kIndicesDirty;
    if ((vertexChannels & (1u << kVertexChannelPosition)) != 0 || indicesChanged)
        m_CollisionData.MarkDirty();
    // Every change of the data passes here, and the derived skin forms and bone check follow the data.
    ResetCaches();
    NotifyUsers(kOnDidModifyMesh);
}

void Mesh::NotifyUsers(const MessageDef& message)
{
    MessageData data;
    m_Users.SendMessage(message, &data);
}

void Mesh::ResetCaches()
{
    m_SharedData->ClearSkinCaches();
    m_MaxBoneIndex = -1;
    DeleteGPUBoneWeights();
}

// Both orders hold the same bytes: only the flag says which order the colours are in.
void Mesh::ConvertColorsToSerializedOrder()
{
    m_StateBits &= ~kColorsInDeviceOrder;
}

void Mesh::SyncColorOrderWithDevice()
{
    const ChannelInfo& colors = m_SharedData->m_VertexData.GetChannel(kVertexChannelColor);
    if (colors.dimension == 0 || colors.format != kVertexFormatUNorm8 ||
        !GraphicsCapsInstance()->vertexColorsInDeviceOrder)
        m_StateBits &= ~kColorsInDeviceOrder;
    else
        m_StateBits |= kColorsInDeviceOrder;
}

void Mesh::ConvertUnsupportedVertexFormats()
{
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    const VertexData& vertices = m_SharedData->m_VertexData;
    ChannelFormat formats[kVertexChannelCount];
    vertices.GetChannelFormats(formats);
    uint32_t converted = 0;
    for (int n = 0; n < kVertexChannelCount; n++)
    {
        if (!vertices.HasChannel(n))
            continue;
        const uint8_t format = formats[n].format;
        if ((format == kVertexFormatFloat16 && !caps.hasHalfVertexFormat) ||
            (format == kVertexFormatSNorm8 && !caps.hasByteVertexFormat))
        {
            converted |= 1u << n;
            formats[n] =
                ChannelFormat{kVertexFormatFloat, n == kVertexChannelNormal ? uint8_t(3) : formats[n].dimension};
        }
    }
    if (converted != 0)
    {
        UnshareMeshData();
        uint32_t streamMasks[kVertexStreamCount];
        GetStreamLayout(streamMasks);
        m_SharedData->m_VertexData.Resize(GetVertexCount(), converted, 0, streamMasks, formats);
    }
    SyncColorOrderWithDevice();
}

#include <algorithm>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/DefaultVertexStreams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Mesh/MeshRenderNodeData.h"
#include "Runtime/Graphics/Mesh/MeshVertexFormatManager.h"

namespace
{
// The device reads the data when it executes the command, from the block the upload keeps referenced.
constexpr uint32_t kBufferDataKeepPointer = 1;

bool NeedsTriangleLists(const dynamic_array<SubMesh>& subMeshes)
{
    return std::any_of(subMeshes.begin(), subMeshes.end(),
                       [](const SubMesh& subMesh)
                       { return subMesh.topology == kPrimitiveQuads || subMesh.topology == kPrimitiveTriangleStrip; });
}

// Appends the triangle-list form of every strip and quad sub-mesh and records where it lies.
void AppendTriangleLists(dynamic_array<SubMesh>& subMeshes, dynamic_array<uint16_t>& indices)
{
    const size_t stored = indices.size();
    for (SubMesh& subMesh : subMeshes)
    {
        const size_t first = subMesh.firstByte / 2;
        const size_t count = first < stored ? std::min<size_t>(subMesh.indexCount, stored - first) : 0;
        const size_t before = indices.size();
        if (subMesh.topology == kPrimitiveTriangleStrip && count > 2)
        {
            for (size_t k = 0; k + 2 < count; k++)
            {
                const uint16_t a = indices[first + k], b = indices[first + k + 1], c = indices[first + k + 2];
                if (a == b || b == c || a == c)
                    continue;
                // Odd triangles of a strip wind the other way.
                const uint16_t triangle[3] = {k % 2 == 0 ? a : b, k % 2 == 0 ? b : a, c};
                for (uint16_t index : triangle)
                    indices.push_back(index);
            }
        }
        else if (subMesh.topology == kPrimitiveQuads && count / 4 >= 1)
        {
            for (size_t q = 0; q + 4 <= count; q += 4)
            {
                const uint16_t* quad = &indices[first + q];
                const uint16_t triangles[6] = {quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]};
                for (uint16_t index : triangles)
                    indices.push_back(index);
            }
        }
        else
        {
            continue;
        }
        subMesh.expandedFirstByte = static_cast<uint32_t>(2 * before);
        subMesh.expandedIndexCount = static_cast<uint32_t>(indices.size() - before);
    }
}

// What one draw binds from a mesh's data and, optionally, an additional-streams mesh's.
struct MeshBufferSources
{
    const SharedMeshData* shared;
    const SharedMeshRenderingData* rendering;
    const SharedMeshData* additionalShared;
    const SharedMeshRenderingData* additionalRendering;
};

bool CollectMeshBuffers(const MeshBufferSources& sources, MeshBuffers& buffers, uint32_t requestedChannels,
                        uint32_t flags)
{
    const SharedMeshRenderingData& rendering = *sources.rendering;
    const bool append = (flags & Mesh::kAppendMeshBuffers) != 0;
    GfxDevice* device = GfxDeviceInstance();
    const uint32_t vertexCount = sources.shared->m_VertexData.GetVertexCount();
    if (rendering.layout == nullptr || vertexCount == 0 || device == nullptr)
    {
        if (!append)
            buffers = MeshBuffers();
        return false;
    }
    if (!append)
    {
        buffers.indexBuffer = rendering.indexBuffer;
        buffers.streamCount = 0;
    }
    for (const VertexStreamSource& stream : rendering.streams)
    {
        if (stream.buffer != nullptr && buffers.streamCount < MeshBuffers::kMaxStreams)
            buffers.streams[buffers.streamCount++] = stream;
    }
    uint32_t available = sources.shared->m_VertexData.GetChannelMask();
    const VertexChannelLayout* second = nullptr;
    const SharedMeshRenderingData* additional = sources.additionalRendering;
    if (additional != nullptr && sources.additionalShared != nullptr && additional->layout != nullptr)
    {
        int appended = 0;
        for (const VertexStreamSource& stream : additional->streams)
        {
            if (stream.buffer != nullptr && buffers.streamCount < MeshBuffers::kMaxStreams)
            {
                buffers.streams[buffers.streamCount++] = stream;
                appended++;
            }
        }
        if (appended > 0)
        {
            available |= sources.additionalShared->m_VertexData.GetChannelMask();
            second = additional->layout;
        }
    }
    if (!append)
    {
        AddDefaultStreams(static_cast<GfxDeviceBase&>(*device), buffers.streams, buffers.streamCount,
                          MeshBuffers::kMaxStreams, static_cast<int32_t>(vertexCount), requestedChannels, available);
        buffers.declaration = rendering.layout->GetDeclaration(*device, requestedChannels, second);
    }
    return buffers.indexBuffer != nullptr || buffers.streamCount > 0;
}

DrawBuffersRange SubMeshDrawRange(const dynamic_array<SubMesh>& subMeshes, size_t subMesh, bool tessellating)
{
    if (subMeshes.empty())
        return DrawBuffersRange{kPrimitiveTriangles, 0, 0, 0, 0, 0, 0, 0};
    const SubMesh& s = subMeshes[std::min(subMesh, subMeshes.size() - 1)];
    DrawBuffersRange range{s.topology, s.firstByte, s.indexCount, 0, s.firstVertex, s.vertexCount, 0, 0};
    if ((!tessellating && s.topology == kPrimitiveQuads) || (tessellating && s.topology == kPrimitiveTriangleStrip))
    {
        range.topology = kPrimitiveTriangles;
        range.firstIndexByte = s.expandedFirstByte;
        range.indexCount = s.expandedIndexCount;
    }
    return range;
}

void DeleteDeviceBuffer(GfxDevice& device, GfxBuffer*& buffer)
{
    if (buffer != nullptr)
        device.DeleteBuffer(buffer);
    buffer = nullptr;
}
} // namespace

void Mesh::UnshareRenderingData()
{
    if (m_RenderingData->GetRefCount() == 1)
        return;
    void* memory = AllocateWithLabelOrExit(sizeof(SharedMeshRenderingData), alignof(SharedMeshRenderingData),
                                           kMemVertexData, __FILE__, __LINE__);
    SharedMeshRenderingData* copy = new (memory) SharedMeshRenderingData();
    copy->indexBuffer = m_RenderingData->indexBuffer;
    std::copy(m_RenderingData->streams, m_RenderingData->streams + kVertexStreamCount, copy->streams);
    copy->layout = m_RenderingData->layout;
    m_RenderingData->DropReference(kMemVertexData);
    m_RenderingData = copy;
}

void Mesh::UploadIfDirty()
{
    if ((m_StateBits & (kVerticesDirty | kIndicesDirty)) != 0)
        UploadMeshData();
}

void Mesh::PrepareForNodes()
{
    UploadIfDirty();
    if (!m_SharedData->HasBatchData())
        m_SharedData->UpdateBatchData();
}

bool Mesh::IsReadyForNodes() const
{
    return (m_StateBits & (kVerticesDirty | kIndicesDirty)) == 0 && m_SharedData->HasBatchData();
}

void Mesh::UploadMeshData()
{
    GfxDevice* device = GfxDeviceInstance();
    if (device == nullptr)
        return;
    // The expanded ranges are written into the sub-meshes, which only this mesh may do.
    if ((m_StateBits & kIndicesDirty) != 0 && NeedsTriangleLists(m_SharedData->m_SubMeshes))
        UnshareMeshData();
    SharedMeshData* held = AcquireSharedMeshData();
    UnshareRenderingData();
    SharedMeshRenderingData& rendering = *m_RenderingData;
    const int32_t usage = (m_StateBits & kDynamic) != 0 ? 1 : 0;
    const int32_t option = (m_StateBits & kSecondaryBuffer) != 0 ? 1 : 0;

    if ((m_StateBits & kVerticesDirty) != 0)
    {
        const VertexData& vertices = held->m_VertexData;
        const uint32_t count = vertices.GetVertexCount();
        for (int s = 0; s < kVertexStreamCount; s++)
        {
            const VertexStream& stream = vertices.GetStream(s);
            VertexStreamSource& target = rendering.streams[s];
            if (stream.channelMask != 0 && count > 0 && vertices.GetDataPtr() != nullptr)
            {
                if (target.buffer == nullptr)
                    target.buffer = device->CreateVertexBuffer();
                if (target.buffer != nullptr)
                    device->UpdateBufferData(target.buffer, usage, option, int64_t{stream.stride} * count,
                                             vertices.GetDataPtr() + stream.offset, kBufferDataKeepPointer);
                target.stride = stream.stride;
            }
            else
            {
                DeleteDeviceBuffer(*device, target.buffer);
                target.stride = 0;
            }
        }
        rendering.layout = &MeshVertexFormatManager::Instance().FindOrAdd(vertices.GetChannels());
    }

    if ((m_StateBits & kIndicesDirty) != 0)
    {
        const dynamic_array<uint8_t>& stored = held->m_IndexBuffer;
        if (stored.size() < 2)
        {
            DeleteDeviceBuffer(*device, rendering.indexBuffer);
        }
        else
        {
            if (rendering.indexBuffer == nullptr)
                rendering.indexBuffer = device->CreateIndexBuffer();
            const size_t indexCount = stored.size() / 2;
            // Only the expanded lists are copied: the device copies them before the call returns.
            if (rendering.indexBuffer != nullptr && NeedsTriangleLists(held->m_SubMeshes))
            {
                dynamic_array<uint16_t> indices(kMemTempAlloc);
                indices.reserve(indexCount * 2);
                indices.assign(reinterpret_cast<const uint16_t*>(stored.data()),
                               reinterpret_cast<const uint16_t*>(stored.data()) + indexCount);
                AppendTriangleLists(held->m_SubMeshes, indices);
                device->UpdateBufferData(rendering.indexBuffer, usage, option, int64_t{2} * indices.size(),
                                         indices.data(), 0);
            }
            else if (rendering.indexBuffer != nullptr)
            {
                device->UpdateBufferData(rendering.indexBuffer, usage, option, int64_t{2} * indexCount, stored.data(),
                                         kBufferDataKeepPointer);
            }
        }
    }
    device->ReleaseThreadShared(held);
    ClearDirtyBits();
}

void Mesh::UnloadMeshData()
{
    SharedMeshRenderingData& rendering = *m_RenderingData;
    GfxDevice* device = GfxDeviceInstance();
    if (device != nullptr)
    {
        DeleteDeviceBuffer(*device, rendering.indexBuffer);
        for (VertexStreamSource& stream : rendering.streams)
        {
            DeleteDeviceBuffer(*device, stream.buffer);
            stream.stride = 0;
        }
    }
    rendering.layout = nullptr;
    DeleteGPUBoneWeights();
}

namespace
{
int BoneWeightSlot(int bonesPerVertex)
{
    switch (bonesPerVertex)
    {
    case 1:
        return 0;
    case 2:
        return 1;
    case 4:
        return 2;
    default:
        return -1;
    }
}
} // namespace

GfxBuffer* Mesh::GetGPUBoneWeights(int bonesPerVertex)
{
    const int slot = BoneWeightSlot(bonesPerVertex);
    GfxDevice* device = GfxDeviceInstance();
    if (slot < 0 || device == nullptr || m_RenderingData->indexBuffer == nullptr)
        return nullptr;
    if (m_GPUBoneWeights[slot] != nullptr)
        return m_GPUBoneWeights[slot];
    const void* skin = m_SharedData->GetSkin(bonesPerVertex);
    if (skin == nullptr)
        return nullptr;
    // Per vertex one bone index, a BoneInfluence2 or a BoneInfluence4.
    constexpr int64_t kBytesPerVertex[3] = {4, 16, 32};
    GfxBuffer* buffer = device->CreateVertexBuffer();
    if (buffer == nullptr)
        return nullptr;
    device->UpdateBufferData(buffer, 0, 0, kBytesPerVertex[slot] * int64_t(m_SharedData->m_Skin.size()), skin, 0);
    m_GPUBoneWeights[slot] = buffer;
    return buffer;
}

void Mesh::DeleteGPUBoneWeights()
{
    GfxDevice* device = GfxDeviceInstance();
    for (GfxBuffer*& buffer : m_GPUBoneWeights)
    {
        if (buffer != nullptr && device != nullptr)
            device->DeleteBuffer(buffer);
        buffer = nullptr;
    }
}

bool Mesh::GetMeshBuffers(MeshBuffers& buffers, uint32_t requestedChannels, const Mesh* additionalStreams,
                          uint32_t flags)
{
    if ((m_IsReadable || m_KeepVertices) && (m_StateBits & (kVerticesDirty | kIndicesDirty)) != 0)
        UploadMeshData();
    const MeshBufferSources sources{m_SharedData, m_RenderingData,
                                    additionalStreams != nullptr ? additionalStreams->m_SharedData : nullptr,
                                    additionalStreams != nullptr ? additionalStreams->m_RenderingData : nullptr};
    return CollectMeshBuffers(sources, buffers, requestedChannels, flags);
}

bool Mesh::GetNodeMeshBuffers(const MeshRenderNodeData& node, uint32_t requestedChannels, MeshBuffers& buffers,
                              uint32_t flags)
{
    if (node.sharedData == nullptr || node.renderingData == nullptr)
    {
        if ((flags & kAppendMeshBuffers) == 0)
            buffers = MeshBuffers();
        return false;
    }
    const MeshBufferSources sources{node.sharedData, node.renderingData, node.additionalSharedData,
                                    node.additionalRenderingData};
    return CollectMeshBuffers(sources, buffers, requestedChannels, flags);
}

bool Mesh::GetNodeDrawRange(const MeshRenderNodeData& node, uint32_t requestedChannels, size_t subMesh,
                            MeshBuffers& buffers, DrawBuffersRange& range)
{
    if (!GetNodeMeshBuffers(node, requestedChannels, buffers, 0))
        return false;
    const GfxDevice& device = *GfxDeviceInstance();
    const bool tessellating = device.HasActiveShaderStage(4) || device.HasActiveShaderStage(5);
    range = SubMeshDrawRange(node.sharedData->m_SubMeshes, subMesh, tessellating);
    return true;
}

SharedMeshRenderingData* Mesh::AcquireRenderingData() const
{
    m_RenderingData->AddReference();
    return m_RenderingData;
}

DrawBuffersRange Mesh::GetSubMeshDrawRange(size_t subMesh, bool tessellating) const
{
    return SubMeshDrawRange(m_SharedData->m_SubMeshes, subMesh, tessellating);
}

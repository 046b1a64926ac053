#include "Runtime/Camera/Halos/HaloPass.h"

#include <cstddef>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Rendering/BuiltinShaderMaterial.h"
#include "Runtime/Core/Allocator/BlockLayout.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Mesh/MeshVertexFormatManager.h"
#include "Runtime/Graphics/Mesh/VertexChannelLayout.h"
#include "Runtime/Graphics/Mesh/VertexFormat.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Shaders/Glintwork/SubProgram.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

namespace halopassdetail
{
Material* s_Material = nullptr;

// Position, colour and one pair of texture coordinates in one stream, as HaloVertex lays them out.
VertexChannelLayout& HaloLayout()
{
    ChannelInfo channels[kVertexChannelCount] = {};
    channels[kVertexChannelPosition] = ChannelInfo{0, uint8_t(offsetof(HaloVertex, position)), kVertexFormatFloat, 3};
    channels[kVertexChannelColor] = ChannelInfo{0, uint8_t(offsetof(HaloVertex, color)), kVertexFormatUNorm8, 4};
    channels[kVertexChannelTexCoord0] = ChannelInfo{0, uint8_t(offsetof(HaloVertex, uv)), kVertexFormatFloat, 2};
    return MeshVertexFormatManager::Instance().FindOrAdd(channels);
}

Material* HaloMaterial()
{
    const GraphicsSettings* graphics = GetGraphicsSettings();
    if (graphics == nullptr)
        return nullptr;
    const BuiltinShaderSettings& setting = graphics->GetBuiltinShaderSettings(GraphicsSettings::kLightHalo);
    const PPtr<Shader> shader(setting.m_Mode != 0 ? setting.m_Shader.instanceID : 0);
    if (shader.Dereference() == nullptr)
        return nullptr;
    GetBuiltinShaderMaterial(shader, s_Material, 1);
    return s_Material;
}

Vector3f ToView(const Matrix4x4f& m, const Vector3f& p)
{
    return Vector3f(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                    m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]);
}

HaloJobBlock* AllocateBlock(size_t halos)
{
    const size_t chunks = (halos + HaloJobChunk::kMaxHalos - 1) / HaloJobChunk::kMaxHalos;
    HaloJobBlock* block = nullptr;
    BlockLayout layout(3);
    const int32_t header = layout.AddArray(reinterpret_cast<uintptr_t>(&block), BlockLayout::kNoParent,
                                           sizeof(HaloJobBlock), 1, alignof(HaloJobBlock));
    layout.AddArray(offsetof(HaloJobBlock, set) + offsetof(DynamicGeometryJobSet, jobs), header,
                    sizeof(DynamicGeometryJob), halos, alignof(DynamicGeometryJob));
    layout.AddArray(offsetof(HaloJobBlock, set) + offsetof(DynamicGeometryJobSet, sharedData), header,
                    sizeof(HaloJobChunk), chunks, alignof(HaloJobChunk));
    if (layout.Allocate(kMemTempJobAlloc) == nullptr)
        return nullptr;
    block->set.fence = 0;
    block->chunkCount = 0;
    block->vertexCount = 0;
    return block;
}

void CloseChunk(HaloJobBlock& block, const HaloJobChunk& chunk)
{
    block.set.jobs[block.chunkCount++] =
        DynamicGeometryJob{nullptr, nullptr, chunk.count * kHaloVertexCount, 0, int32_t(sizeof(HaloVertex)), 0};
    block.vertexCount += chunk.count * kHaloVertexCount;
}
} // namespace halopassdetail

namespace hpd = halopassdetail;

HaloJobBlock* PackHaloJobs(GfxDevice& device, const HaloList& list, const Matrix4x4f& worldToCamera,
                           uint32_t cullingMask, const Vector3f& cameraPosition)
{
    const size_t count = list.GetCount();
    if (count == 0)
        return nullptr;
    HaloJobBlock* block = hpd::AllocateBlock(count);
    if (block == nullptr)
        return nullptr;
    auto* chunks = static_cast<HaloJobChunk*>(block->set.sharedData);
    HaloJobChunk* open = nullptr;
    bool fenced = false;
    const HaloRecord* halos = list.GetHalos();
    for (size_t i = 0; i < count; ++i)
    {
        HaloRecord halo = halos[i];
        halo.viewPosition = hpd::ToView(worldToCamera, halo.worldPosition);
        if (halo.viewPosition.z > -halo.size || (cullingMask & halo.layerMask) == 0)
            continue;
        if (!fenced)
        {
            block->set.fence = device.AllocateGeometryJobFence();
            fenced = true;
        }
        if (open == nullptr)
        {
            open = &chunks[block->chunkCount];
            open->cameraPosition = cameraPosition;
            open->count = 0;
        }
        open->halos[open->count++] = halo;
        if (open->count == HaloJobChunk::kMaxHalos)
        {
            hpd::CloseChunk(*block, *open);
            open = nullptr;
        }
    }
    if (open != nullptr)
        hpd::CloseChunk(*block, *open);
    if (block->chunkCount == 0)
    {
        FreeHaloJobBlock(&block->set);
        return nullptr;
    }
    return block;
}

void FreeHaloJobBlock(void* set)
{
    static_assert(offsetof(HaloJobBlock, set) == 0);
    FreeWithLabel(set, kMemTempJobAlloc);
}

void RenderHaloPass(Camera& camera, const Matrix4x4f& worldToCamera, const Vector3f& cameraPosition)
{
    GfxDevice* device = GfxDeviceInstance();
    HaloList* list = HaloListInstance();
    GlobalShaderState* state = GlobalShaderStateInstance();
    if (device == nullptr || list == nullptr || state == nullptr || list->GetCount() == 0)
        return;
    Material* material = hpd::HaloMaterial();
    if (material == nullptr)
        return;
    HaloJobBlock* block = PackHaloJobs(*device, *list, worldToCamera, camera.m_CullingMask.m_Bits, cameraPosition);
    if (block == nullptr)
        return;
    const uint32_t fence = block->set.fence;
    const uint32_t vertexCount = uint32_t(block->vertexCount);
    // The jobs' clean-up frees the block, possibly before scheduling returns.
    DynamicVBOChunkHandle chunk;
    device->ScheduleDynamicGeometryJobs(&HaloGeometryJob, &FreeHaloJobBlock, &block->set, block->chunkCount,
                                        kPrimitiveTriangleStrip, &chunk);
    device->EndGeometryJob(fence);

    // The halos are in view space already.
    const Matrix4x4f view = device->GetViewMatrix();
    const Matrix4x4f world = device->GetWorldMatrix();
    device->RecordViewMatrix(Matrix4x4f::identity);
    device->RecordWorldMatrix(Matrix4x4f::identity);
    if (const Glintwork::SubProgram* program = material->ApplyPass(0, *state))
    {
        static VertexChannelLayout& layout = hpd::HaloLayout();
        const uint32_t channels = program->GetChannelMask();
        const ChunkDrawRange range{uint32_t(sizeof(HaloVertex)), 0, vertexCount, 0, 0};
        if (DynamicVBO* buffer = AcquireDynamicVertexBuffer(*device))
            buffer->DrawChunk(chunk, &channels, layout.GetChannelMask(), layout.GetDeclaration(*device, channels),
                              &range, 1);
    }
    device->RecordViewMatrix(view);
    device->RecordWorldMatrix(world);
}

void ClearHaloMaterial()
{
    using namespace halopassdetail;
    s_Material = nullptr;
}

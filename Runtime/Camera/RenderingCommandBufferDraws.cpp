// The draw commands of a rendering command buffer: preparation makes their render nodes and resolves
// their materials, execution draws them with each pass the command names.
#include <algorithm>
#include <cstring>
#include <new>

#include "Runtime/Camera/RenderLoops/DrawBatcher.h"
#include "Runtime/Camera/RenderLoops/RenderNodeDrawing.h"
#include "Runtime/Camera/RenderingCommandBuffer.h"
#include "Runtime/Camera/RenderingCommandStream.h"
#include "Runtime/Core/Allocator/PageBumpAllocator.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Files/ReportMessageOnce.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/InstancedDraw.h"
#include "Runtime/GfxDevice/InstancingProperties.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Mesh/MeshRenderNodeData.h"
#include "Runtime/Graphics/Renderer/MeshRenderNode.h"
#include "Runtime/Graphics/Renderer/ProceduralDraws.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Graphics/Renderer/Renderer.h"
#include "Runtime/Shaders/Glintwork/IntShader.h"
#include "Runtime/Shaders/Glintwork/SubProgram.h"
#include "Runtime/Shaders/Glintwork/SubShader.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"
#include "Runtime/Shaders/SharedMaterialData.h"

namespace renderingcommanddrawsdetail
{
// Field offsets within the draw records, as the recorder lays them out.
namespace DrawRenderer
{
constexpr uint32_t kRendererId = 0, kMaterialId = 4, kSubMesh = 8, kPass = 10, kShader = 16, kMaterialData = 24,
                   kNode = 32;
}
namespace DrawMesh
{
constexpr uint32_t kMatrix = 0, kMeshId = 64, kMaterialId = 68, kSubMesh = 72, kPass = 74, kSheet = 76, kShader = 80,
                   kMaterialData = 88, kNode = 96;
}
namespace DrawMeshInstanced
{
constexpr uint32_t kMeshId = 0, kMaterialId = 4, kSubMesh = 8, kPass = 10, kSheet = 12, kShader = 16,
                   kMaterialData = 24, kNode = 32;
}
namespace DrawProcedural
{
constexpr uint32_t kMatrix = 0, kMaterialId = 64, kPass = 68, kTopology = 72, kVertexCount = 76, kInstanceCount = 80,
                   kArgumentBuffer = 76, kArgumentOffset = 80, kSheet = 84, kShader = 88, kMaterialData = 96;
}
constexpr float kScaleTolerance = 1e-5f;

template <class T> T Read(const uint8_t* record, uint32_t offset)
{
    T value;
    std::memcpy(&value, record + offset, sizeof(T));
    return value;
}
template <class T> void Write(uint8_t* record, uint32_t offset, T value)
{
    std::memcpy(record + offset, &value, sizeof(T));
}
template <class T> T* Lookup(int32_t instanceID)
{
    return PPtr<T>(instanceID).Dereference();
}

// The active sub-shader's passes the command draws: all of them for -1, else the one it names; a pass
// out of range is reported once for the command kind and draws nothing.
bool PassRange(Shader* shader, int32_t pass, const char* kind, const Glintwork::SubShader*& subShader, int32_t& first,
               int32_t& end)
{
    Glintwork::IntShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr || runtime->GetSubShaderCount() == 0)
        return false;
    subShader = &runtime->GetSubShader(runtime->GetActiveSubShaderIndex());
    const int32_t count = subShader->GetPassCount();
    if (pass == -1)
    {
        first = 0;
        end = count;
        return true;
    }
    if (pass < 0 || pass >= count)
    {
        ReportMessageOnce(FormatToString("RenderingCommandBuffer: invalid pass index %i in %s", pass, kind).c_str(),
                          kLogError, 0);
        return false;
    }
    first = pass;
    end = pass + 1;
    return true;
}

// Applies each pass of the range with the material, calling draw with the applied vertex program and the
// programs chosen for every stage.
template <class Draw>
void ForEachPass(GlobalShaderState& context, const SharedMaterialData& material, Shader* shader, int32_t pass,
                 const char* kind, const Draw& draw)
{
    const Glintwork::SubShader* subShader = nullptr;
    int32_t first = 0, end = 0;
    if (!PassRange(shader, pass, kind, subShader, first, end))
        return;
    for (int32_t index = first; index < end; ++index)
    {
        ShaderPass* shaderPass = subShader->GetPass(index);
        Glintwork::SubProgram* chosen[kShaderStageCount] = {};
        const Glintwork::SubProgram* vertex =
            shaderPass != nullptr
                ? SharedMaterialData::ApplyPass(material, context, shader, *shaderPass, nullptr, chosen)
                : nullptr;
        if (vertex != nullptr)
            draw(*vertex, chosen);
    }
}
} // namespace renderingcommanddrawsdetail

void RenderingCommandBuffer::PrepareDraw(uint32_t kind, uint8_t* record, RenderNodeQueue& queue,
                                         PageBumpAllocator& allocator, uint32_t node)
{
    using namespace renderingcommanddrawsdetail;
    switch (kind)
    {
    case kRenderCommandDrawRenderer:
    {
        Renderer* renderer = Lookup<Renderer>(Read<int32_t>(record, DrawRenderer::kRendererId));
        Material* material = Lookup<Material>(Read<int32_t>(record, DrawRenderer::kMaterialId));
        int32_t index = -1;
        if (renderer != nullptr && material != nullptr && node != kNoNode)
        {
            Write(record, DrawRenderer::kShader, material->GetShaderOrDefault());
            Write(record, DrawRenderer::kMaterialData, RetainMaterial(material));
            index = renderer->FillRenderNode(queue.GetNodes(), RenderNodeFillEntry{0.0f, node, &allocator});
        }
        if (index < 0 && node != kNoNode)
            queue.GetNode(node) = RenderNode();
        Write<int32_t>(record, DrawRenderer::kNode, index);
        break;
    }
    case kRenderCommandDrawMesh:
    case kRenderCommandDrawMeshInstanced:
    {
        const bool instanced = kind == kRenderCommandDrawMeshInstanced;
        const uint32_t nodeField = instanced ? DrawMeshInstanced::kNode : DrawMesh::kNode;
        Mesh* mesh = Lookup<Mesh>(Read<int32_t>(record, instanced ? DrawMeshInstanced::kMeshId : DrawMesh::kMeshId));
        Material* material =
            Lookup<Material>(Read<int32_t>(record, instanced ? DrawMeshInstanced::kMaterialId : DrawMesh::kMaterialId));
        void* memory = mesh != nullptr && material != nullptr && node != kNoNode
                           ? allocator.Allocate(sizeof(MeshRenderNodeData))
                           : nullptr;
        if (memory == nullptr)
        {
            if (node != kNoNode)
                queue.GetNode(node) = RenderNode();
            Write<int32_t>(record, nodeField, -1);
            break;
        }
        Write(record, instanced ? DrawMeshInstanced::kShader : DrawMesh::kShader, material->GetShaderOrDefault());
        Write(record, instanced ? DrawMeshInstanced::kMaterialData : DrawMesh::kMaterialData, RetainMaterial(material));
        mesh->UploadIfDirty();
        auto* data = new (memory) MeshRenderNodeData{};
        FillMeshRenderNodeData(*data, *mesh, nullptr, 0);
        RenderNode& filled = queue.GetNode(node);
        filled.customData = data;
        filled.cleanupCallback = &ReleaseMeshNode;
        Write<int32_t>(record, nodeField, int32_t(node));
        break;
    }
    case kRenderCommandDrawProcedural:
    case kRenderCommandDrawProceduralIndirect:
    {
        Material* material = Lookup<Material>(Read<int32_t>(record, DrawProcedural::kMaterialId));
        Write(record, DrawProcedural::kShader, material != nullptr ? material->GetShaderOrDefault() : nullptr);
        Write(record, DrawProcedural::kMaterialData, RetainMaterial(material));
        break;
    }
    default:
        break;
    }
}

void RenderingCommandBuffer::ExecuteDrawMeshInstanced(GlobalShaderState& context, const uint8_t* record,
                                                      RenderNodeQueue& queue)
{
    using namespace renderingcommanddrawsdetail;
    const int32_t node = Read<int32_t>(record, DrawMeshInstanced::kNode);
    const SharedMaterialData* material = Read<SharedMaterialData*>(record, DrawMeshInstanced::kMaterialData);
    if (node < 0 || uint32_t(node) >= queue.GetNodeCount() || material == nullptr)
        return;
    const auto* data = static_cast<const MeshRenderNodeData*>(queue.GetNode(uint32_t(node)).customData);
    if (data == nullptr)
        return;
    GfxDevice& device = *GfxDeviceInstance();
    // The instances' matrices come from the sheet, which the reader has checked the command names.
    const ShaderPropertySheet& instances = *m_PropertySheets[size_t(Read<int32_t>(record, DrawMeshInstanced::kSheet))];
    const uint32_t subMesh = uint32_t(std::max<int16_t>(Read<int16_t>(record, DrawMeshInstanced::kSubMesh), 0));
    const bool wasInstancing = context.keywords.Test(kKeywordInstancingOn);
    context.keywords.Set(kKeywordInstancingOn);
    InstancingPropertySet set;
    ForEachPass(context, *material, Read<Shader*>(record, DrawMeshInstanced::kShader),
                Read<int16_t>(record, DrawMeshInstanced::kPass), "DrawMesh",
                [&](const Glintwork::SubProgram& vertex, Glintwork::SubProgram* const* chosen)
                {
                    const GpuProgramParameters* layout[kShaderStageCount];
                    for (int stage = 0; stage < kShaderStageCount; ++stage)
                        layout[stage] = chosen[stage] != nullptr ? &chosen[stage]->GetParameters() : nullptr;
                    CollectInstancingProperties(set, layout);
                    set.materialSheet = &material->properties;
                    MeshBuffers buffers;
                    DrawBuffersRange range;
                    const uint32_t channels = vertex.GetChannelMask();
                    if (set.maxInstances == 0 || !Mesh::GetNodeDrawRange(*data, channels, subMesh, buffers, range))
                        return;
                    MeshDrawBuffers draw;
                    draw.indexBuffer = buffers.indexBuffer;
                    draw.streamCount = std::min<int32_t>(buffers.streamCount, kMaxMeshDrawStreams);
                    std::copy(buffers.streams, buffers.streams + draw.streamCount, draw.streams);
                    draw.declaration = buffers.declaration;
                    DrawMeshInstancedFromSheet(device, set, instances, draw, range, channels);
                });
    if (!wasInstancing)
        context.keywords.Reset(kKeywordInstancingOn);
}

void RenderingCommandBuffer::ApplyDrawProperties(GfxDevice& device, int32_t sheet) const
{
    if (sheet >= 0)
        device.ApplyShaderPropertiesShared(m_PropertySheets[size_t(sheet)]);
}

bool RenderingCommandBuffer::ExecuteDraw(GlobalShaderState& context, uint32_t kind, const uint8_t* record,
                                         RenderNodeQueue& queue)
{
    using namespace renderingcommanddrawsdetail;
    GfxDevice& device = *GfxDeviceInstance();
    switch (kind)
    {
    case kRenderCommandDrawRenderer:
    {
        const int32_t node = Read<int32_t>(record, DrawRenderer::kNode);
        const SharedMaterialData* material = Read<SharedMaterialData*>(record, DrawRenderer::kMaterialData);
        if (node < 0 || uint32_t(node) >= queue.GetNodeCount() || material == nullptr)
            return true;
        const RenderNode& drawn = queue.GetNode(uint32_t(node));
        if (drawn.renderCallback == nullptr)
            return true;
        SetNodeWorldMatrix(device, drawn);
        const uint32_t subMesh = NodeSubMeshIndex(drawn, Read<int16_t>(record, DrawRenderer::kSubMesh));
        ForEachPass(context, *material, Read<Shader*>(record, DrawRenderer::kShader),
                    Read<int16_t>(record, DrawRenderer::kPass), "DrawRenderer",
                    [&](const Glintwork::SubProgram& vertex, Glintwork::SubProgram* const*)
                    { drawn.renderCallback(queue.GetNodes(), uint32_t(node), &vertex, subMesh); });
        return true;
    }
    case kRenderCommandDrawMesh:
    {
        const int32_t node = Read<int32_t>(record, DrawMesh::kNode);
        const SharedMaterialData* material = Read<SharedMaterialData*>(record, DrawMesh::kMaterialData);
        if (node < 0 || uint32_t(node) >= queue.GetNodeCount() || material == nullptr)
            return true;
        const auto* data = static_cast<const MeshRenderNodeData*>(queue.GetNode(uint32_t(node)).customData);
        if (data == nullptr)
            return true;
        const Matrix4x4f world = Read<Matrix4x4f>(record, DrawMesh::kMatrix);
        device.SetWorldMatrixWithCullFlip(world, world.ClassifyScale(kScaleTolerance));
        const int32_t sheet = Read<int32_t>(record, DrawMesh::kSheet);
        const uint32_t subMesh = uint32_t(std::max<int16_t>(Read<int16_t>(record, DrawMesh::kSubMesh), 0));
        ForEachPass(context, *material, Read<Shader*>(record, DrawMesh::kShader),
                    Read<int16_t>(record, DrawMesh::kPass), "DrawMesh",
                    [&](const Glintwork::SubProgram& vertex, Glintwork::SubProgram* const*)
                    {
                        ApplyDrawProperties(device, sheet);
                        MeshBuffers buffers;
                        DrawBuffersRange range;
                        const uint32_t channels = vertex.GetChannelMask();
                        if (Mesh::GetNodeDrawRange(*data, channels, subMesh, buffers, range))
                            device.DrawBuffers(buffers.indexBuffer, buffers.streams, buffers.streamCount, &range, 1,
                                               buffers.declaration, channels);
                    });
        return true;
    }
    case kRenderCommandDrawProcedural:
    case kRenderCommandDrawProceduralIndirect:
    {
        const SharedMaterialData* material = Read<SharedMaterialData*>(record, DrawProcedural::kMaterialData);
        if (material == nullptr)
            return true;
        device.SetWorldMatrixWithCullFlip(Read<Matrix4x4f>(record, DrawProcedural::kMatrix), kUniformScaleTransform);
        const bool indirect = kind == kRenderCommandDrawProceduralIndirect;
        const int32_t sheet = Read<int32_t>(record, DrawProcedural::kSheet);
        const auto topology = GfxPrimitiveType(Read<int32_t>(record, DrawProcedural::kTopology));
        ForEachPass(
            context, *material, Read<Shader*>(record, DrawProcedural::kShader),
            Read<int32_t>(record, DrawProcedural::kPass), indirect ? "DrawProceduralIndirect" : "DrawProcedural",
            [&](const Glintwork::SubProgram&, Glintwork::SubProgram* const*)
            {
                ApplyDrawProperties(device, sheet);
                if (indirect)
                    ::DrawProceduralIndirect(device, topology, Read<int32_t>(record, DrawProcedural::kArgumentBuffer),
                                             Read<uint32_t>(record, DrawProcedural::kArgumentOffset));
                else
                    ::DrawProcedural(device, topology, Read<int32_t>(record, DrawProcedural::kVertexCount),
                                     Read<int32_t>(record, DrawProcedural::kInstanceCount));
            });
        return true;
    }
    case kRenderCommandDrawMeshInstanced:
        ExecuteDrawMeshInstanced(context, record, queue);
        return true;
    default:
        return false;
    }
}

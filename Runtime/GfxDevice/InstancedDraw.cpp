#include "Runtime/GfxDevice/InstancedDraw.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MeshDrawPreparation.h"

namespace
{
// Entries whose nodes' own sheets share one layout.
struct DataRun
{
    uint32_t start;
    uint32_t count;
    uint32_t offset; // inside the chunk's arrays
};

// Entries of one mesh and sub-mesh.
struct DrawRun
{
    uint32_t start;
    uint32_t count;
    uint32_t base; // first instance inside the chunk; 0 starts a chunk
    bool meshChanged;
};

struct LayoutKey
{
    uint32_t hash;
    size_t valueBytes;
    bool operator!=(const LayoutKey& other) const { return hash != other.hash || valueBytes != other.valueBytes; }
};

struct MeshKey
{
    uint32_t meshId;
    uint32_t subMesh;
    bool operator!=(const MeshKey& other) const { return meshId != other.meshId || subMesh != other.subMesh; }
};

LayoutKey LayoutOf(const RenderNode& node)
{
    return LayoutKey{node.customPropertiesValueHash,
                     node.customProperties != nullptr ? node.customProperties->ValueByteCount() : 0};
}

MeshKey MeshOf(const BatchEntry& entry, const RenderNode* nodes)
{
    return MeshKey{nodes[entry.nodeIndex].meshId, entry.subMeshIndex};
}
} // namespace

void DrawInstancedNodes(GfxDevice& device, const InstancingPropertySet& set, const RenderNode* nodes,
                        const BatchEntry* entries, uint32_t count, uint32_t channelMask)
{
    if (count == 0 || set.maxInstances == 0)
        return;
    device.SetUserCullFlip((nodes[entries[0].nodeIndex].transformType & RenderNode::kFlipsCulling) != 0);

    dynamic_array<DataRun> dataRuns(kMemTempAlloc);
    dynamic_array<DrawRun> drawRuns(kMemTempAlloc);
    uint32_t runStart = 0, runOffset = 0, drawStart = 0, drawBase = 0;
    bool meshChanged = true;
    LayoutKey layout = LayoutOf(nodes[entries[0].nodeIndex]);
    MeshKey mesh = MeshOf(entries[0], nodes);
    for (uint32_t i = 1; i <= count; ++i)
    {
        const bool last = i == count;
        const bool full = i - runStart + runOffset == set.maxInstances;
        const LayoutKey nodeLayout = last ? layout : LayoutOf(nodes[entries[i].nodeIndex]);
        if (last || full || nodeLayout != layout)
        {
            dataRuns.push_back(DataRun{runStart, i - runStart, runOffset});
            runOffset = full ? 0 : runOffset + (i - runStart);
            runStart = i;
            layout = nodeLayout;
        }
        const MeshKey entryMesh = last ? mesh : MeshOf(entries[i], nodes);
        if (last || full || entryMesh != mesh)
        {
            drawRuns.push_back(DrawRun{drawStart, i - drawStart, drawBase, meshChanged});
            drawBase = full ? 0 : drawBase + (i - drawStart);
            meshChanged = entryMesh != mesh;
            drawStart = i;
            mesh = entryMesh;
        }
    }

    const int32_t baseInstanceId = GetInstancingNames().baseInstanceId;
    ShaderPropertySheet baseInstance(kMemTempAlloc);
    baseInstance.SetFloatValue(baseInstanceId, 0.0f);
    size_t nextDataRun = 0;
    MeshDrawBuffers buffers;
    DrawBuffersRange range = {};
    bool prepared = false;
    for (const DrawRun& run : drawRuns)
    {
        if (run.base == 0)
        {
            const uint32_t n = std::min(count - run.start, set.maxInstances);
            ShaderPropertySheet* sheet = CreateInstanceSheet(set, n);
            if (sheet == nullptr)
                return;
            for (uint32_t filled = 0; filled < n && nextDataRun < dataRuns.size(); ++nextDataRun)
            {
                const DataRun& data = dataRuns[nextDataRun];
                FillInstanceData(set, *sheet, data.offset, entries + data.start, data.count, nodes);
                filled += data.count;
            }
            device.ApplyShaderPropertiesShared(sheet);
            sheet->DropReference(kMemShader);
        }
        if (run.meshChanged)
        {
            const BatchEntry& entry = entries[run.start];
            prepared =
                PrepareMeshDraw(nodes[entry.nodeIndex].customData, channelMask, entry.subMeshIndex, buffers, range);
        }
        if (!prepared)
            continue;
        baseInstance.SetFloatValue(baseInstanceId, float(run.base) + 0.5f);
        device.ApplyShaderPropertiesCopy(baseInstance);
        DrawBuffersRange instanced = range;
        instanced.instanceCount = run.count;
        device.DrawBuffers(buffers.indexBuffer, buffers.streams, buffers.streamCount, &instanced, 1,
                           buffers.declaration, channelMask);
    }
}

namespace
{
// An instanced property of the set as the block and the material hold it.
struct InstancedSource
{
    ShaderPropertyType type;
    int32_t name;
    int32_t blockPosition;    // -1 when the block lacks it
    int32_t materialPosition; // -1 when the material lacks it
    uint32_t blockCount;      // elements in the block, 0 when absent
};

ShaderPropertyType SheetTypeOfKind(InstancedPropertyKind kind)
{
    return kind == kInstancedFloat    ? kShaderPropFloat
           : kind == kInstancedVector ? kShaderPropVector
                                      : kShaderPropMatrix;
}

ShaderPropertySheet* NewSharedSheet()
{
    void* memory = AllocateWithLabel(sizeof(ShaderPropertySheet), alignof(ShaderPropertySheet), kMemShader,
                                     kAllocateOptionNone, __FILE__, __LINE__);
    return memory != nullptr ? new (memory) ShaderPropertySheet(kMemShader) : nullptr;
}

// Elements [from, count) of the array take the material's value, or zeros.
void FillWithMaterial(ShaderPropertySheet& sheet, const InstancedSource& source, const ShaderPropertySheet* material,
                      uint32_t from, uint32_t count)
{
    const int32_t position = sheet.Find(source.type, source.name);
    const size_t bytes = ShaderPropertySheet::ElementBytes(source.type);
    auto* values = const_cast<uint8_t*>(sheet.ValueAt(source.type, position));
    for (uint32_t element = from; element < count; ++element)
    {
        if (source.materialPosition >= 0)
            std::memcpy(values + element * bytes, material->ValueAt(source.type, source.materialPosition), bytes);
        else
            std::memset(values + element * bytes, 0, bytes);
    }
}

void SetInverses(ShaderPropertySheet& sheet, int32_t name, const Matrix4x4f* matrices, uint32_t count)
{
    sheet.SetArrayValues(name, kShaderPropMatrix, nullptr, ShaderPropertySheet::ElementBytes(kShaderPropMatrix),
                         int32_t(count));
    const int32_t position = sheet.Find(kShaderPropMatrix, name);
    auto* inverses = reinterpret_cast<Matrix4x4f*>(const_cast<uint8_t*>(sheet.ValueAt(kShaderPropMatrix, position)));
    for (uint32_t i = 0; i < count && i < uint32_t(sheet.ArraySizeAt(kShaderPropMatrix, position)); ++i)
        Matrix4x4f::InvertAffine(matrices[i], inverses[i]);
}

void ApplyAndDrop(GfxDevice& device, ShaderPropertySheet* sheet)
{
    device.ApplyShaderPropertiesShared(sheet);
    sheet->DropReference(kMemShader);
}

// A chunk's sheet: each instanced value the block has, copied from it while it lasts and the material's
// past that, and the chunk's matrices. Null when no sheet can be had.
ShaderPropertySheet* MakeChunkSheet(const InstancingPropertySet& set, const ShaderPropertySheet& block,
                                    const dynamic_array<InstancedSource>& present, size_t presentBytes,
                                    const Matrix4x4f* matrices, uint32_t first, uint32_t n)
{
    const InstancingNames& names = GetInstancingNames();
    const ShaderPropertySheet* material = set.materialSheet;
    ShaderPropertySheet* sheet = NewSharedSheet();
    if (sheet == nullptr)
        return nullptr;
    sheet->ReserveSpace(present.size() + size_t(set.hasObjectToWorld) + size_t(set.hasWorldToObject));
    sheet->ReserveValueBytes(size_t(n) *
                             (presentBytes + 64 * size_t(set.hasObjectToWorld) + 64 * size_t(set.hasWorldToObject)));
    for (const InstancedSource& source : present)
    {
        const size_t bytes = ShaderPropertySheet::ElementBytes(source.type);
        const uint32_t fromBlock = source.blockCount > first ? std::min(source.blockCount - first, n) : 0u;
        sheet->SetArrayValues(source.name, source.type, nullptr, ShaderPropertySheet::ElementBytes(source.type),
                              int32_t(n));
        const int32_t position = sheet->Find(source.type, source.name);
        if (fromBlock != 0)
            std::memcpy(const_cast<uint8_t*>(sheet->ValueAt(source.type, position)),
                        block.ValueAt(source.type, source.blockPosition) + first * bytes, fromBlock * bytes);
        // Past the block's own elements the material's value stands in.
        FillWithMaterial(*sheet, source, material, fromBlock, n);
    }
    if (set.hasObjectToWorld)
        sheet->SetArrayValues(names.objectToWorldArray, kShaderPropMatrix, matrices + first,
                              ShaderPropertySheet::ElementBytes(kShaderPropMatrix), int32_t(n));
    if (set.hasWorldToObject)
        SetInverses(*sheet, names.worldToObjectArray, matrices + first, n);
    return sheet;
}
} // namespace

void DrawMeshInstancedFromSheet(GfxDevice& device, const InstancingPropertySet& set, const ShaderPropertySheet& block,
                                const MeshDrawBuffers& meshDraw, const DrawBuffersRange& range, uint32_t channelMask)
{
    const InstancingNames& names = GetInstancingNames();
    const int32_t matrixPosition = block.Find(kShaderPropMatrix, names.objectToWorldArray);
    const uint32_t instances =
        matrixPosition >= 0 ? uint32_t(block.ArraySizeAt(kShaderPropMatrix, matrixPosition)) : 0u;
    const auto* matrices = matrixPosition >= 0
                               ? reinterpret_cast<const Matrix4x4f*>(block.ValueAt(kShaderPropMatrix, matrixPosition))
                               : nullptr;

    ShaderPropertySheet baseInstance(kMemTempAlloc);
    baseInstance.SetFloatValue(names.baseInstanceId, 0.0f);
    device.ApplyShaderPropertiesCopy(baseInstance);
    if (instances == 0 || set.maxInstances == 0)
        return;

    dynamic_array<InstancedSource> present(kMemTempAlloc);
    dynamic_array<InstancedSource> absent(kMemTempAlloc);
    size_t presentBytes = 0;
    const ShaderPropertySheet* material = set.materialSheet;
    for (const InstancedProperty& property : set.properties)
    {
        if (property.kind == kInstancedNotInstanced)
            continue;
        const ShaderPropertyType type = SheetTypeOfKind(property.kind);
        const int32_t inBlock = block.Find(type, property.name);
        const InstancedSource source = {type, property.name, inBlock,
                                        material != nullptr ? material->Find(type, property.name) : -1,
                                        inBlock >= 0 ? uint32_t(std::max(1, block.ArraySizeAt(type, inBlock))) : 0u};
        if (inBlock >= 0)
        {
            present.push_back(source);
            presentBytes += ShaderPropertySheet::ElementBytes(type);
        }
        else
            absent.push_back(source);
    }

    // The properties the block lacks are the same in every chunk: one sheet serves them all.
    const uint32_t chunkCapacity = std::min(instances, set.maxInstances);
    if (!absent.empty())
    {
        ShaderPropertySheet* sheet = NewSharedSheet();
        if (sheet == nullptr)
            return;
        for (const InstancedSource& source : absent)
        {
            sheet->SetArrayValues(source.name, source.type, nullptr, ShaderPropertySheet::ElementBytes(source.type),
                                  int32_t(chunkCapacity));
            FillWithMaterial(*sheet, source, material, 0, chunkCapacity);
        }
        ApplyAndDrop(device, sheet);
    }

    for (uint32_t first = 0; first < instances; first += set.maxInstances)
    {
        const uint32_t n = std::min(instances - first, set.maxInstances);
        bool blockInPlace = first == 0;
        for (const InstancedSource& source : present)
            blockInPlace = blockInPlace && source.blockCount >= n;
        if (blockInPlace)
        {
            device.ApplyShaderPropertiesShared(&block);
            if (set.hasWorldToObject)
            {
                ShaderPropertySheet* inverses = NewSharedSheet();
                if (inverses == nullptr)
                    return;
                SetInverses(*inverses, names.worldToObjectArray, matrices, n);
                ApplyAndDrop(device, inverses);
            }
        }
        else
        {
            ShaderPropertySheet* sheet = MakeChunkSheet(set, block, present, presentBytes, matrices, first, n);
            if (sheet == nullptr)
                return;
            ApplyAndDrop(device, sheet);
        }
        DrawBuffersRange instanced = range;
        instanced.instanceCount = n;
        device.DrawBuffers(meshDraw.indexBuffer, meshDraw.streams, meshDraw.streamCount, &instanced, 1,
                           meshDraw.declaration, channelMask);
    }
}

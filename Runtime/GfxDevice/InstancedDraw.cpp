#include "Runtime/GfxDevice/InstancedDraw.h"

#include <algorithm>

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
    int32_t meshId;
    uint32_t subMesh;
    bool operator!=(const MeshKey& other) const { return meshId != other.meshId || subMesh != other.subMesh; }
};

LayoutKey LayoutOf(const RenderNode& node)
{
    return LayoutKey{node.propertiesLayoutHash, node.properties != nullptr ? node.properties->ValueByteCount() : 0};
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
    device.SetUserCullFlip((nodes[entries[0].nodeIndex].flags & RenderNode::kFlipsCulling) != 0);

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
    baseInstance.SetFloat(baseInstanceId, 0.0f);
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
            prepared = PrepareMeshDraw(nodes[entry.nodeIndex].meshRenderingData, channelMask, entry.subMeshIndex,
                                       buffers, range);
        }
        if (!prepared)
            continue;
        baseInstance.SetFloat(baseInstanceId, float(run.base) + 0.5f);
        device.ApplyShaderPropertiesCopy(baseInstance);
        DrawBuffersRange instanced = range;
        instanced.instanceCount = run.count;
        device.DrawBuffers(buffers.indexBuffer, buffers.streams, buffers.streamCount, &instanced, 1,
                           buffers.declaration, channelMask);
    }
}

#include "Runtime/ParticleSystem/Renderer/ParticleMeshBatches.h"

#include <algorithm>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/Renderer/ParticleSystemRenderer.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"

int ChooseParticleMesh(float random, int meshCount)
{
    const float count = static_cast<float>(meshCount);
    for (int mesh = 0; mesh < meshCount - 1; ++mesh)
    {
        if (random <= static_cast<float>(mesh + 1) / count)
            return mesh;
    }
    return meshCount - 1;
}

void PlanParticleMeshBatches(const ParticleSystemRenderer& renderer, const ParticleBuffer& particles,
                             ParticleMeshBatchTable& table)
{
    table = ParticleMeshBatchTable();
    for (int slot = 0; slot < ParticleMeshBatchTable::kMaxMeshes; ++slot)
    {
        const Mesh* mesh = renderer.GetResolvedMesh(slot);
        if (mesh == nullptr || mesh->GetVertexCount() == 0)
            break;
        ParticleMeshEntry& entry = table.meshes[slot];
        const dynamic_array<uint16_t>& converted = renderer.GetConvertedIndices(slot);
        if (!converted.empty())
        {
            entry.indices = converted.data();
            entry.indexCount = static_cast<uint32_t>(converted.size());
        }
        else
        {
            entry.indices = mesh->GetSubMeshIndexPointer(0);
            entry.indexCount = entry.indices != nullptr ? mesh->GetSubMesh(0).indexCount : 0;
        }
        entry.vertexCount = mesh->GetVertexCount();
        entry.sharedData = mesh->AcquireSharedMeshData();
        table.largestVertexCount = std::max(table.largestVertexCount, entry.vertexCount);
        ++table.meshCount;
    }
    if (table.meshCount == 0)
        return;

    const size_t count = particles.GetParticleCount();
    uint32_t vertexTotal = 0;
    uint32_t indexTotal = 0;
    uint32_t batchStart = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const int mesh = table.meshCount == 1
                             ? 0
                             : ChooseParticleMesh(ParticleRandom01(particles.randomSeed[i], kParticleMeshRandomSalt),
                                                  table.meshCount);
        const ParticleMeshEntry& entry = table.meshes[mesh];
        if (vertexTotal - batchStart + entry.vertexCount >= ParticleMeshBatchTable::kMaxBatchVertices)
        {
            table.batches[table.batchCount++] = {static_cast<uint32_t>(i), vertexTotal, indexTotal};
            batchStart = vertexTotal;
            if (table.batchCount == ParticleMeshBatchTable::kMaxBatches)
            {
                const size_t estimate = count * table.meshes[0].vertexCount;
                WarningString(FormatToString("Mesh particle system has too many vertices - some particles will be "
                                             "ignored (%zu exceeds limit of %d)",
                                             estimate,
                                             static_cast<int>(ParticleMeshBatchTable::kMaxBatches *
                                                              ParticleMeshBatchTable::kMaxBatchVertices))
                                  .c_str());
                return;
            }
        }
        vertexTotal += entry.vertexCount;
        indexTotal += entry.indexCount;
    }
    table.batches[table.batchCount++] = {static_cast<uint32_t>(count), vertexTotal, indexTotal};
}

void ReleaseParticleMeshBatchTable(ParticleMeshBatchTable& table)
{
    for (int mesh = 0; mesh < table.meshCount; ++mesh)
    {
        table.meshes[mesh].sharedData->DropReference(kMemVertexData);
        table.meshes[mesh].sharedData = nullptr;
    }
    table.meshCount = 0;
}

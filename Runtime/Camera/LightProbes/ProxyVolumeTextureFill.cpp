#include "Runtime/Camera/LightProbes/ProxyVolumeTextureFill.h"

#include <algorithm>

#include "Runtime/Camera/LightProbes/FindTetrahedron.h"
#include "Runtime/Camera/LightProbes/ProxyVolumeGrid.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Math/Matrix4x4.h"

namespace proxyvolumetexturefilldetail
{
constexpr int32_t kCellsPerBatch = 64;

struct CellTexels
{
    Vector3f position;
    int32_t texels[3];
};

struct Batch
{
    LightProbeContext context;
    int32_t hint;
    bool floatFormatSupported;
    const CellTexels* cells;
    int32_t cellCount;
    float* texels;
};

void FillBatchJob(void* userData, unsigned index)
{
    Batch& batch = static_cast<Batch*>(userData)[index];
    const bool searchable = batch.context.HasProbes() && !batch.context.tetrahedralization->tetrahedra.empty();
    for (int32_t i = 0; i < batch.cellCount; ++i)
    {
        const CellTexels& cell = batch.cells[i];
        LightProbeInterpolation found;
        if (searchable)
        {
            FindTetrahedron(*batch.context.tetrahedralization, cell.position, batch.hint, found.weights, found.t);
            found.tetrahedronIndex = batch.hint;
        }
        SphericalHarmonicsL2 sh;
        InterpolateProbeSH(batch.context, found, sh);
        for (int32_t channel = 0; channel < 3; ++channel)
            PackProxyTexel(sh, channel, batch.floatFormatSupported, batch.texels + size_t(cell.texels[channel]) * 4);
    }
}
} // namespace proxyvolumetexturefilldetail

namespace pvtfd = proxyvolumetexturefilldetail;

void FillProxyVolumeTexels(const LightProbeContext& context, int32_t startHint, const AABB& samplingBox,
                           const int32_t resolution[3], const Matrix4x4f* volumeMatrix, bool floatFormatSupported,
                           float* texels)
{
    const int32_t cellCount = resolution[0] * resolution[1] * resolution[2];
    const int32_t batchCount = (cellCount + pvtfd::kCellsPerBatch - 1) / pvtfd::kCellsPerBatch;
    dynamic_array<pvtfd::CellTexels> cells(kMemTempJobAlloc);
    cells.reserve(size_t(cellCount));
    for (int32_t z = 0; z < resolution[2]; ++z)
    {
        for (int32_t y = 0; y < resolution[1]; ++y)
        {
            for (int32_t x = 0; x < resolution[0]; ++x)
            {
                pvtfd::CellTexels entry;
                entry.position = ProxyCellPosition(samplingBox, resolution, x, y, z);
                if (volumeMatrix != nullptr)
                    volumeMatrix->TransformPoints(&entry.position, sizeof(Vector3f), &entry.position, sizeof(Vector3f),
                                                  1);
                for (int32_t channel = 0; channel < 3; ++channel)
                    entry.texels[channel] = ProxyTexelIndex(resolution, x, y, z, channel);
                cells.push_back(entry);
            }
        }
    }
    dynamic_array<pvtfd::Batch> batches(kMemTempJobAlloc);
    batches.reserve(size_t(batchCount));
    for (int32_t b = 0; b < batchCount; ++b)
    {
        const int32_t first = b * pvtfd::kCellsPerBatch;
        batches.push_back(pvtfd::Batch{context, startHint, floatFormatSupported, cells.data() + first,
                                       std::min(pvtfd::kCellsPerBatch, cellCount - first), texels});
    }
    JobGroupHandle fence;
    ScheduleParallelJob(fence, &pvtfd::FillBatchJob, batches.data(), batchCount);
    WaitForJobGroup(fence);
}

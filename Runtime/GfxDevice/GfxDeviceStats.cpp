#include "Runtime/GfxDevice/GfxDeviceStats.h"

#include <algorithm>
#include <iterator>

#include "Runtime/Core/Threads/Clock.h"

void GfxDeviceStats::SetScreenParams(int32_t width, int32_t height, int32_t newColorBytes, int32_t newResolveColorBytes,
                                     int32_t newDepthBytes, int32_t samples)
{
    screenWidth = width;
    screenHeight = height;
    if (newColorBytes >= 0)
        colorBytes = newColorBytes;
    if (newResolveColorBytes >= 0)
        resolveColorBytes = newResolveColorBytes;
    if (newDepthBytes >= 0)
        depthBytes = newDepthBytes;
    if (samples >= 0)
        screenSamples = samples;
    screenBytes = width * height * (resolveColorBytes + std::max(screenSamples, 1) * (colorBytes + depthBytes));
}

int32_t PrimitiveCountForTopology(int32_t topology, int32_t indexCount)
{
    switch (topology)
    {
    case 0:
        return indexCount / 3;
    case 1:
        return indexCount - 2;
    case 2:
        return indexCount / 4 * 2;
    case 3:
        return indexCount / 2;
    case 4:
        return indexCount - 1;
    case 5:
        return indexCount;
    default:
        return 0;
    }
}

void GfxDeviceStats::AddDrawRange(int32_t topology, int32_t indexCount, int32_t vertexCount, int32_t instanceCount)
{
    const int32_t instances = std::max(instanceCount, 1);
    const int32_t rangePrimitives = PrimitiveCountForTopology(topology, indexCount) * instances;
    ++drawRanges;
    primitives += rangePrimitives;
    primitivesCopy += rangePrimitives;
    vertices += vertexCount * instances;
}

void BeginStatsTiming(GfxDeviceStats& stats)
{
    stats.active = true;
    stats.frameStartTime = MonotonicTimeSeconds();
}

void EndStatsTiming(GfxDeviceStats& stats)
{
    stats.active = false;
    stats.renderTime += static_cast<float>(MonotonicTimeSeconds() - stats.frameStartTime);
}

void ResetStatsTiming(GfxDeviceStats& stats)
{
    std::fill(std::begin(stats.timing), std::end(stats.timing), 0);
    stats.renderTime = 0.0f;
}

namespace
{
// The counter group runs from drawCalls to dynamicBatchTicks in declaration order.
template <typename Visit> void ForEachCounter(GfxDeviceStats& a, const GfxDeviceStats& b, Visit visit)
{
    visit(a.renderTargetChanges, b.renderTargetChanges);
    visit(a.vertexBufferUploads, b.vertexBufferUploads);
    visit(a.vertexBufferUploadBytes, b.vertexBufferUploadBytes);
    visit(a.indexBufferUploads, b.indexBufferUploads);
    visit(a.indexBufferUploadBytes, b.indexBufferUploadBytes);
    visit(a.drawCalls, b.drawCalls);
    visit(a.drawRanges, b.drawRanges);
    visit(a.primitives, b.primitives);
    visit(a.primitivesCopy, b.primitivesCopy);
    visit(a.vertices, b.vertices);
    visit(a.dynamicBatches, b.dynamicBatches);
    visit(a.dynamicBatchedDraws, b.dynamicBatchedDraws);
    visit(a.dynamicBatchedPrimitives, b.dynamicBatchedPrimitives);
    visit(a.dynamicBatchedVertices, b.dynamicBatchedVertices);
    visit(a.clears, b.clears);
    visit(a.batchedDrawCalls, b.batchedDrawCalls);
    visit(a.dynamicBatchTicks, b.dynamicBatchTicks);
    visit(a.shadowCasters, b.shadowCasters);
    for (int i = 0; i < 8; ++i)
        visit(a.extraCounters[i], b.extraCounters[i]);
}
} // namespace

void CopyStatsCounters(GfxDeviceStats& dst, const GfxDeviceStats& src)
{
    ForEachCounter(dst, src, [](auto& to, const auto& from) { to = from; });
    dst.renderTimeCompanion = src.renderTimeCompanion;
}

void CopyStatsTiming(GfxDeviceStats& dst, const GfxDeviceStats& src)
{
    std::copy(std::begin(src.timing), std::end(src.timing), std::begin(dst.timing));
    dst.renderTime = src.renderTime;
}

void ResetStatsCounters(GfxDeviceStats& stats)
{
    const GfxDeviceStats zero;
    ForEachCounter(stats, zero, [](auto& to, const auto&) { to = 0; });
    stats.timing[1] = 0;
    stats.timing[2] = 0;
}

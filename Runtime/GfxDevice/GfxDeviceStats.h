#pragma once
#include <cstdint>

// The figures one device gathers per frame. Every device embeds a current and a saved record; a
// device behind a threaded client writes its own only on the thread that executes it.
class GfxDeviceStats
{
public:
    GfxDeviceStats() = default;
    virtual ~GfxDeviceStats() = default;
    GfxDeviceStats(const GfxDeviceStats&) = default;
    GfxDeviceStats& operator=(const GfxDeviceStats&) = default;

    // Width and height always; the byte sizes and samples only when not negative.
    virtual void SetScreenParams(int32_t width, int32_t height, int32_t colorBytes, int32_t resolveColorBytes,
                                 int32_t depthBytes, int32_t samples);
    // Called under the render thread's statistics lock before the record is copied.
    virtual void PrepareForCopy() {}

    // One DrawBuffers range: its primitives and vertices times its instances (0 draws one).
    void AddDrawRange(int32_t topology, int32_t indexCount, int32_t vertexCount, int32_t instanceCount);

    int32_t renderTargetChanges = 0;
    int32_t vertexBufferUploads = 0;
    int32_t vertexBufferUploadBytes = 0;
    int32_t indexBufferUploads = 0;
    int32_t indexBufferUploadBytes = 0;
    int32_t unusedCounter = 0;

    // The frame counter group, drawCalls to shadowCasters.
    int32_t drawCalls = 0;
    int32_t drawRanges = 0;
    int32_t primitives = 0;
    int32_t primitivesCopy = 0;
    int32_t vertices = 0;
    int32_t dynamicBatches = 0;
    int32_t dynamicBatchedDraws = 0;
    int32_t dynamicBatchedPrimitives = 0;
    int32_t dynamicBatchedVertices = 0;
    // Counted by the device's target clears; the shell's frame report reads it.
    int32_t clears = 0;
    int32_t batchedDrawCalls = 0;
    int64_t dynamicBatchTicks = 0;
    // Caster draws of the shadow maps, before batching.
    int32_t shadowCasters = 0;
    // Meshes and vertices skinned on the GPU.
    int32_t skinnedMeshes = 0;
    int32_t skinnedVertices = 0;

    // Host clock ticks; the third is the cameras' target preparation.
    int64_t timing[3] = {0, 0, 0};

    int32_t screenWidth = 64;
    int32_t screenHeight = 64;
    int32_t resolveColorBytes = 4;
    int32_t colorBytes = 4;
    int32_t depthBytes = 4;
    int32_t screenSamples = 0;
    int32_t screenBytes = 49152;
    int64_t renderTextureBytes = 0;

    int64_t extraCounters[8] = {};

    double frameStartTime = 0.0;
    float renderTime = 0.0f;
    float renderTimeCompanion = 0.0f;
    bool active = false;
};

// Primitives of a range of n indices: triangles n/3, strip n-2, quads (n/4)x2, lines n/2, line strip
// n-1, points n; 0 for any other topology.
int32_t PrimitiveCountForTopology(int32_t topology, int32_t indexCount);

void BeginStatsTiming(GfxDeviceStats& stats);
void EndStatsTiming(GfxDeviceStats& stats);
void ResetStatsTiming(GfxDeviceStats& stats);
// Everything the frame reset clears and the save keeps, except the timing fields and renderTime.
void CopyStatsCounters(GfxDeviceStats& dst, const GfxDeviceStats& src);
// The three timing fields and renderTime.
void CopyStatsTiming(GfxDeviceStats& dst, const GfxDeviceStats& src);
// Zeroes the frame counters; the screen parameters, renderTextureBytes and the timing of a frame stay.
void ResetStatsCounters(GfxDeviceStats& stats);

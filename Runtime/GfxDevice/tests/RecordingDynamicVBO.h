#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/DynamicVBO.h"

// A dynamic buffer over fixed storage that records each chunk request and draw in place of the base's
// chunk handling; once its lists have room nothing it does allocates. Chunks alternate between two halves
// of the storage.
class RecordingDynamicVBO : public DynamicVBO
{
public:
    static constexpr size_t kHalfBytes = 768 * 88;
    static constexpr size_t kHalfIndices = 4096;

    struct Request
    {
        uint32_t stride;
        uint32_t maxVertices;
        uint32_t maxIndices;
        GfxPrimitiveType topology;
    };
    struct Draw
    {
        GfxPrimitiveType topology;
        uint32_t vertexCount;
        uint32_t indexCount;
        uint32_t record; // what the channel-mask pointer pointed at
        uint32_t value;
        const uint8_t* vertices;
        const uint16_t* indices;
        bool ranged;
    };

    RecordingDynamicVBO() : vertexStorage(2 * kHalfBytes), indexStorage(2 * kHalfIndices)
    {
        draws.reserve(64);
        requests.reserve(64);
        releases.reserve(64);
    }

    bool GetChunk(uint32_t stride, uint32_t maxVertices, uint32_t maxIndices, GfxPrimitiveType topology,
                  DynamicVBOChunkHandle& chunk) override
    {
        requests.push_back(Request{stride, maxVertices, maxIndices, topology});
        if (!IsHandleCurrent(chunk))
            chunk = IssueChunkHandle();
        chunk.vertices = nullptr;
        chunk.indices = nullptr;
        if (failChunks || size_t(stride) * maxVertices > kHalfBytes || maxIndices > kHalfIndices)
            return false;
        const size_t half = chunks++ % 2;
        chunk.vertices = maxVertices != 0 ? vertexStorage.data() + half * kHalfBytes : nullptr;
        chunk.indices = maxIndices != 0 ? indexStorage.data() + half * kHalfIndices : nullptr;
        chunkTopology = topology;
        return true;
    }
    void ReleaseChunk(DynamicVBOChunkHandle&, uint32_t vertexCount, uint32_t indexCount) override
    {
        releases.push_back({vertexCount, indexCount});
        releasedVertices = vertexCount;
        releasedIndices = indexCount;
    }
    void DrawChunk(const DynamicVBOChunkHandle& chunk, const uint32_t* channelMask, uint32_t value, VertexDeclaration*,
                   const ChunkDrawRange* ranges, int32_t rangeCount) override
    {
        // Without ranges the whole released chunk is drawn.
        const bool ranged = ranges != nullptr && rangeCount > 0;
        draws.push_back(Draw{chunkTopology, ranged ? ranges[0].vertexCount : releasedVertices,
                             ranged ? ranges[0].indexCount : releasedIndices, *channelMask, value,
                             static_cast<const uint8_t*>(chunk.vertices), chunk.indices, ranged});
    }
    void AdvanceFrame(int32_t frame) override
    {
        DynamicVBO::AdvanceFrame(frame);
        lastFrame = frame;
    }
    // The chunk operations above never reach the storage slots.
    void* GetVertexSpace(uint32_t, DynamicVBOChunkHandle&) override { return nullptr; }
    uint16_t* GetIndexSpace(uint32_t, DynamicVBOChunkHandle&) override { return nullptr; }
    void DrawChunkRanges(const DynamicVBOChunkHandle&, const uint32_t*, uint32_t, VertexDeclaration*, DrawBuffersRange*,
                         int32_t, uint32_t) override
    {
    }
    void CommitChunk(const DynamicVBOChunkHandle&, uint32_t, uint32_t) override {}

    std::vector<uint8_t> vertexStorage;
    std::vector<uint16_t> indexStorage;
    std::vector<Request> requests;
    std::vector<std::pair<uint32_t, uint32_t>> releases;
    std::vector<Draw> draws;
    uint32_t chunks = 0;
    uint32_t releasedVertices = 0;
    uint32_t releasedIndices = 0;
    GfxPrimitiveType chunkTopology = kPrimitiveTriangles;
    bool failChunks = false;
    int32_t lastFrame = -1;
};

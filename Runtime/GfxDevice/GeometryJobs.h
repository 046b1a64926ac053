#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/DynamicVBO.h"

#include "Runtime/Core/Jobs/JobGroupHandle.h"

// The first fields of every record a geometry job function receives; the device fills them before the job
// runs. A null pointer means there is nothing to write into: the job must check.
struct GeometryJobData
{
    void* vertices;
    void* indices;
    int32_t vertexBytes;
    int32_t indexBytes;
};

// A renderer's request to fill parts of its own device buffers on a worker thread.
struct GeometryJob
{
    uint32_t fence; // from AllocateGeometryJobFence
    GeometryJobData* data;
    GfxBuffer* vertexBuffer;
    int32_t vertexOffset;
    int32_t vertexBytes;
    GfxBuffer* indexBuffer;
    int32_t indexOffset;
    int32_t indexBytes;
};

// One job of a set that fills one shared dynamic chunk; the device fills the two pointers.
struct DynamicGeometryJob
{
    void* vertices;
    uint16_t* indices;
    int32_t vertexCount;
    int32_t indexCount;
    int32_t vertexStride;
    int32_t extra; // the job's own
};

// The job function runs once per job with the set as its data, the cleanup once after the last.
struct DynamicGeometryJobSet
{
    DynamicGeometryJob* jobs;
    void* sharedData;
    uint32_t fence;
};

// What the device keeps of a scheduled job until it is ended.
struct GeometryJobEntry
{
    GfxBuffer* vertexBuffer = nullptr;
    GfxBuffer* indexBuffer = nullptr;
    int32_t vertexBytes = 0;
    int32_t indexBytes = 0;
    JobGroupHandle fence;
    int32_t dynamicVertexCount = 0;
    int32_t dynamicIndexCount = 0;
};

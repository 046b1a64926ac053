#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <map>
#include <memory>

#include "Runtime/GfxDevice/ComputeProgramTypes.h"
#include "Runtime/GfxDevice/opengles/MemoryBarriersGLES.h"

class DataBufferGLES;

// A compute program of the OpenGL ES device: the linked GL program.
struct ComputeProgramGLES : ComputeProgram
{
    GLuint program = 0;
};

constexpr int32_t kNoStorageBufferBinding = 0x7FFFFFFF;

enum ComputeBufferFlagsGLES : uint32_t
{
    kComputeBufferAppend = 2,
    kComputeBufferCounter = 4,
    kComputeBufferIndirectArguments = 0x100,
};

// One compute buffer. A buffer with a counter keeps it in a 4-byte buffer of its own, except while it
// is bound: then it lives in its slot of the shared atomic-counter buffer.
struct ComputeBufferGLES
{
    DataBufferGLES* data = nullptr;
    int64_t count = 0;
    int64_t stride = 0;
    uint32_t flags = 0;
    uint64_t writeStamp = 0;
    DataBufferGLES* counter = nullptr;
    ComputeCounterBinding counterBinding{-1, 0};
    int32_t counterSlot = -1; // in the shared counter buffer, -1 none
    uint64_t counterStamp = 0;
};

// The compute side of the OpenGL ES device: buffers, constant buffers, the shared counter buffer, the
// random-write targets and the barrier bookkeeping. Device thread only.
struct ComputeStateGLES
{
    static constexpr int kSharedCounterSlots = 256;
    static constexpr int kRandomWriteTargetCount = 8;

    struct RandomWriteTarget
    {
        TextureID texture = 0;
        int32_t buffer = 0;
    };

    std::map<int32_t, std::unique_ptr<ComputeBufferGLES>> buffers;
    std::map<ComputeConstantBufferId, DataBufferGLES*> constantBuffers;
    DataBufferGLES* sharedCounters = nullptr;
    ComputeBufferGLES* counterOwners[kSharedCounterSlots] = {};
    RandomWriteTarget randomWrites[kRandomWriteTargetCount];
    int32_t highestRandomWrite = -1;
    MemoryBarriersGLES barriers;

    ComputeBufferGLES* FindBuffer(int32_t id) const
    {
        const auto found = id != 0 ? buffers.find(id) : buffers.end();
        return found != buffers.end() ? found->second.get() : nullptr;
    }
};

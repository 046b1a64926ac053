#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/GfxDevice/opengles/DataBufferGLES.h"

// The process-wide pool of the OpenGL ES device's buffers: it knows, by frame stamp and GPU fence, which
// released buffers the GPU may still read, hands free ones out again by size and deletes the ones left
// unused for long. Device thread only; created on first use, destroyed with the device.
class DataBufferPoolGLES
{
public:
    static DataBufferPoolGLES& Get();
    // Null before the first Get and after Destroy.
    static DataBufferPoolGLES* Current();
    static void Destroy();

    // The smallest free buffer of the usage that holds `size` bytes, when it is less than half as large
    // again; else a new one.
    DataBufferGLES* AcquireBuffer(int32_t size, DataBufferUsageGLES usage, bool clear);
    void ReleaseBuffer(DataBufferGLES* buffer);
    // At the end of every frame.
    void AdvanceFrame();
    // After the GL context was lost: the buffers go, their GL objects having gone with the context.
    void ForgetAllBuffers();

    int32_t CurrentFrame() const { return m_Frame; }
    int32_t CompletedFrame() const { return m_Completed; }
    size_t PendingCount() const { return m_Pending.size(); }
    size_t FreeCount(DataBufferUsageGLES usage) const { return m_Free[usage].size(); }

private:
    DataBufferPoolGLES() = default;
    ~DataBufferPoolGLES();
    static DataBufferGLES* NewBuffer(DataBufferPoolGLES& pool, int32_t size, DataBufferUsageGLES usage, bool clear);
    static void DeleteBuffer(DataBufferGLES* buffer);
    void Prune();

    struct Fence
    {
        GLsync sync;
        int32_t frame;
    };

    using FreeSet = std::multimap<int32_t, DataBufferGLES*>;
    // Files a buffer under its size, in a node a hand-out left when there is one; one of no known usage
    // is deleted.
    void AddFree(DataBufferGLES* buffer);

    int32_t m_Frame = 4;
    std::vector<DataBufferGLES*> m_Pending;
    FreeSet m_Free[kBufferUsageCount];
    // The nodes of buffers handed out, kept for the buffers that come back: a steady frame that takes and
    // returns the same buffers then allocates nothing.
    std::vector<FreeSet::node_type> m_SpareNodes;
    // Oldest first. A vector rather than a list: a frame's fence then reuses the room an earlier one left,
    // so a steady frame allocates nothing.
    std::vector<Fence> m_Fences;
    int32_t m_Completed = 0;
};

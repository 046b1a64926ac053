#pragma once
#include <cstdint>

class GLWrapperGLES;

// The kinds of memory barrier, by their index in the GL bit table.
enum MemoryBarrierKindGLES : int32_t
{
    kBarrierVertexAttribArray = 0,
    kBarrierElementArray = 1,
    kBarrierUniform = 2,
    kBarrierTextureFetch = 3,
    kBarrierShaderImageAccess = 4,
    kBarrierCommand = 5,
    kBarrierPixelBuffer = 6,
    kBarrierTextureUpdate = 7,
    kBarrierBufferUpdate = 8,
    kBarrierFramebuffer = 9,
    kBarrierTransformFeedback = 10,
    kBarrierAtomicCounter = 11,
    kBarrierShaderStorage = 12,
    kBarrierKindCount = 13,
};

// The barrier bits a flush may issue before draws, dispatches and indirect draws.
enum MemoryBarrierMaskGLES : uint32_t
{
    kBarrierMaskDraw = 0x3C2F,
    kBarrierMaskDispatch = 0x382C,
    kBarrierMaskIndirectDraw = 0x3C6F,
};

// Lazy memory barriers. Every resource a shader writes carries a write stamp: the counter plus one when
// it was bound for shader writes, the counter itself after a CPU upload. A read of the resource needs a
// barrier of a kind whose last-barrier stamp is below that write stamp; it is issued once, at the next
// flush or at once, and not again until the resource is written again. Device thread only.
class MemoryBarriersGLES
{
public:
    uint64_t Counter() const { return m_Counter; }
    uint64_t LastBarrier(MemoryBarrierKindGLES kind) const { return m_LastBarrier[kind]; }
    uint32_t Pending() const { return m_Pending; }
    uint32_t Mask() const { return m_Mask; }
    void SetMask(MemoryBarrierMaskGLES mask) { m_Mask = mask; }

    // The write stamp of a resource bound for shader writes by the next dispatch or draw.
    uint64_t StampShaderWrite()
    {
        m_WritesBound = true;
        return m_Counter + 1;
    }
    // A read of a resource written at the stamp makes the kind's barrier pending.
    void RequireBefore(uint64_t writeStamp, MemoryBarrierKindGLES kind);
    // The kind's barrier at once when the resource written at the stamp has not been behind one.
    void IssueIfStale(GLWrapperGLES& gl, uint64_t writeStamp, MemoryBarrierKindGLES kind);
    // Issues the pending bits the mask lets through and returns the mask to the draw mask; without
    // anything pending the mask stays. Either way the counter moves past the writes bound since it last
    // moved, so a barrier after the work that writes counts as behind those writes.
    void Flush(GLWrapperGLES& gl);

private:
    uint64_t m_LastBarrier[kBarrierKindCount] = {};
    uint64_t m_Counter = 1;
    uint32_t m_Pending = 0;
    uint32_t m_Mask = kBarrierMaskDraw;
    bool m_WritesBound = false;
};

#include "Runtime/GfxDevice/opengles/MemoryBarriersGLES.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GLEnumTablesGLES.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"

namespace
{
// Only shaders of a device with compute write memory that GL does not order by itself. Without compute
// the stamps still move (CPU uploads stamp textures), but there is nothing to wait for, and OpenGL ES 3.0
// has no glMemoryBarrier to call.
void SendBarrier(GLWrapperGLES& gl, uint32_t bits)
{
    if (GraphicsCapsInstance()->hasComputeShaders)
        gl.gl.glMemoryBarrier(bits);
}
} // namespace

void MemoryBarriersGLES::RequireBefore(uint64_t writeStamp, MemoryBarrierKindGLES kind)
{
    if (m_LastBarrier[kind] < writeStamp)
        m_Pending |= GLBarrierBits(kind);
}

void MemoryBarriersGLES::IssueIfStale(GLWrapperGLES& gl, uint64_t writeStamp, MemoryBarrierKindGLES kind)
{
    if (m_LastBarrier[kind] >= writeStamp)
        return;
    const uint32_t bit = GLBarrierBits(kind);
    SendBarrier(gl, bit);
    m_LastBarrier[kind] = m_Counter++;
    m_Pending &= ~bit;
}

void MemoryBarriersGLES::Flush(GLWrapperGLES& gl)
{
    if (m_Pending == 0)
    {
        if (m_WritesBound)
            ++m_Counter;
        m_WritesBound = false;
        return;
    }
    const uint32_t issued = m_Pending & m_Mask;
    if (issued != 0)
    {
        SendBarrier(gl, issued);
        for (int kind = 0; kind < kBarrierKindCount; ++kind)
        {
            if ((issued & GLBarrierBits(kind)) != 0)
                m_LastBarrier[kind] = m_Counter;
        }
        m_Pending &= ~issued;
    }
    ++m_Counter;
    m_WritesBound = false;
    m_Mask = kBarrierMaskDraw;
}

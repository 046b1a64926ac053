#include "Runtime/GfxDevice/opengles/MemoryBarriersGLES.h"

#include "Runtime/GfxDevice/opengles/GLEnumTablesGLES.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"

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
    gl.gl.glMemoryBarrier(bit);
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
        gl.gl.glMemoryBarrier(issued);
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

#include "Runtime/GfxDevice/opengles/DataBufferGLES.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/DataBufferPoolGLES.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"

namespace
{
GLenum UsageHint(int32_t usage)
{
    switch (usage)
    {
    case kBufferVertexStatic:
    case kBufferIndexStatic:
    case kBufferUnusedStatic:
        return GL_STATIC_DRAW;
    case kBufferVertexStream:
    case kBufferIndexStream:
        return GL_STREAM_DRAW;
    case kBufferVertexAllocatedAtOnce:
        return GL_STATIC_COPY;
    default:
        return GL_DYNAMIC_DRAW;
    }
}
} // namespace

DataBufferGLES::DataBufferGLES(DataBufferPoolGLES& pool, int32_t size, DataBufferUsageGLES usage, bool clear)
    : m_Pool(pool), m_Size(size), m_Usage(usage), m_Hint(UsageHint(usage))
{
    if (usage < 0 || usage >= kBufferUsageCount)
        PrintToConsole("ERROR: Invalid DataBufferGLES usage: %d", static_cast<int>(usage));
    if (clear)
        ClearContents();
}

DataBufferGLES::~DataBufferGLES()
{
    if (m_Buffer != 0)
        GetGLWrapper()->DeleteBuffer(m_Buffer);
}

GLBufferTargetIndex DataBufferGLES::Target() const
{
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    const GLBufferTargetIndex copyOrArray = gles.hasCopyBuffer ? kGLBufferCopyWrite : kGLBufferArray;
    switch (m_Usage)
    {
    case kBufferVertexStatic:
    case kBufferVertexDynamic:
    case kBufferVertexStream:
        return gles.hasCopyBuffer && !gles.bindsBuffersToOwnTarget ? kGLBufferCopyWrite : kGLBufferArray;
    case kBufferIndexStatic:
    case kBufferIndexDynamic:
    case kBufferIndexStream:
        if (gles.bindsBuffersToOwnTarget)
            return kGLBufferElementArray;
        return gles.hasCopyBuffer ? kGLBufferCopyWrite : kGLBufferElementArray;
    case kBufferVertexAllocatedAtOnce:
    case kBufferUnusedStatic:
    case kBufferConstant:
    case kBufferCompute:
    case kBufferComputeBindingOffsets:
        return copyOrArray;
    default:
        // An invalid usage still needs a target that exists.
        return kGLBufferArray;
    }
}

void DataBufferGLES::Release()
{
    m_Pool.ReleaseBuffer(this);
}

void DataBufferGLES::AllocateStorage(int32_t size, const void* data)
{
    GLWrapperGLES* gl = GetGLWrapper();
    if (m_Buffer != 0)
        gl->BufferData(m_Buffer, Target(), size, data, m_Hint);
    else
        m_Buffer = gl->CreateBuffer(Target(), size, data, m_Hint);
    m_Size = size;
    m_AllocatedFrame = m_Pool.CurrentFrame();
    m_StorageAllocated = true;
}

void DataBufferGLES::Reserve(int32_t size)
{
    if (!m_StorageAllocated || size > m_Size)
        AllocateStorage(size, nullptr);
}

void DataBufferGLES::ClearContents()
{
    if (!m_StorageAllocated)
        AllocateStorage(m_Size, nullptr);
    GetGLWrapper()->ClearBuffer(m_Buffer, Target(), 0, m_Size);
}

void DataBufferGLES::Upload(int32_t offset, int32_t size, const void* data)
{
    if (!m_StorageAllocated)
    {
        if (offset == 0 && size == m_Size)
        {
            AllocateStorage(size, data);
            return;
        }
        AllocateStorage(m_Size, nullptr);
    }
    if (data)
        GetGLWrapper()->BufferSubData(m_Buffer, Target(), offset, size, data);
    m_LastWrite = m_Pool.CurrentFrame();
}

void* DataBufferGLES::Map(int32_t offset, int32_t length, GLbitfield access)
{
    if (!m_StorageAllocated)
        AllocateStorage(m_Size, nullptr);
    m_MappedReadOnly = (access & GL_MAP_READ_BIT) != 0 && (access & GL_MAP_WRITE_BIT) == 0;
    return GetGLWrapper()->MapBuffer(m_Buffer, Target(), offset, length, access);
}

void DataBufferGLES::FlushMapped(int32_t offset, int32_t length)
{
    if (GetGraphicsCapsGLES().hasMapBufferRange)
        GetGLWrapper()->FlushMappedBuffer(m_Buffer, Target(), offset, length);
}

void DataBufferGLES::Unmap()
{
    GetGLWrapper()->UnmapBuffer(m_Buffer, Target());
    if (!m_MappedReadOnly)
        m_LastWrite = m_Pool.CurrentFrame();
}

void DataBufferGLES::CopyFrom(const DataBufferGLES& source, int32_t sourceOffset, int32_t destinationOffset,
                              int32_t size)
{
    if (!m_StorageAllocated)
        AllocateStorage(m_Size, nullptr);
    GetGLWrapper()->CopyBufferSubData(source.m_Buffer, m_Buffer, sourceOffset, destinationOffset, size);
    m_LastWrite = m_Pool.CurrentFrame();
}

void DataBufferGLES::MarkWritten()
{
    m_LastWrite = m_Pool.CurrentFrame();
}

void DataBufferGLES::MarkUsed()
{
    m_LastUse = m_Pool.CurrentFrame();
}

bool DataBufferGLES::IsInUse() const
{
    return m_Pool.CurrentFrame() >= m_LastUse && m_Pool.CompletedFrame() < m_LastUse;
}

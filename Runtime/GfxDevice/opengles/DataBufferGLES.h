#pragma once
#include <GLES3/gl3.h>

#include <cstdint>

#include "Runtime/GfxDevice/opengles/GLEnumTablesGLES.h"

class DataBufferPoolGLES;

// What a buffer holds; fixed per buffer, it decides the GL usage hint and the bind target.
enum DataBufferUsageGLES : int32_t
{
    kBufferVertexStatic = 0,
    kBufferVertexDynamic = 1,
    kBufferVertexStream = 2,
    kBufferVertexAllocatedAtOnce = 3,
    kBufferIndexStatic = 4,
    kBufferIndexDynamic = 5,
    kBufferIndexStream = 6,
    kBufferUnusedStatic = 7, // no caller on this device
    kBufferConstant = 8,
    kBufferCompute = 9,
    kBufferComputeBindingOffsets = 10,
    kBufferUsageCount = 11,
};

// One GL buffer object of the OpenGL ES device. GL storage comes with the first write; a buffer the
// engine is done with goes back to its pool, which keeps it while the GPU may still read it. Device
// thread only.
class DataBufferGLES
{
public:
    DataBufferGLES(DataBufferPoolGLES& pool, int32_t size, DataBufferUsageGLES usage, bool clear);
    ~DataBufferGLES();
    DataBufferGLES(const DataBufferGLES&) = delete;
    DataBufferGLES& operator=(const DataBufferGLES&) = delete;

    // Hands the buffer to its pool; the caller must not use it afterwards.
    void Release();

    void AllocateStorage(int32_t size, const void* data);
    void Reserve(int32_t size);
    // Zeroes the whole buffer, giving it storage first when it has none.
    void ClearContents();
    void Upload(int32_t offset, int32_t size, const void* data);
    void* Map(int32_t offset, int32_t length, GLbitfield access);
    void FlushMapped(int32_t offset, int32_t length);
    void Unmap();
    void CopyFrom(const DataBufferGLES& source, int32_t sourceOffset, int32_t destinationOffset, int32_t size);
    void MarkWritten();
    void MarkUsed();
    bool IsInUse() const;

    GLuint Name() const { return m_Buffer; }
    int32_t Size() const { return m_Size; }
    DataBufferUsageGLES Usage() const { return m_Usage; }
    bool HasStorage() const { return m_StorageAllocated; }
    int32_t LastUse() const { return m_LastUse; }
    int32_t LastWrite() const { return m_LastWrite; }
    // The pool forgets a buffer whose GL object went with a lost context.
    void ForgetGLObject() { m_Buffer = 0; }

private:
    GLBufferTargetIndex Target() const;

    DataBufferPoolGLES& m_Pool;
    GLuint m_Buffer = 0;
    int32_t m_Size;
    DataBufferUsageGLES m_Usage;
    GLenum m_Hint;
    bool m_StorageAllocated = false;
    bool m_MappedReadOnly = false;
    int32_t m_AllocatedFrame = 0;
    int32_t m_LastWrite = 0;
    int32_t m_LastUse = 0;
};

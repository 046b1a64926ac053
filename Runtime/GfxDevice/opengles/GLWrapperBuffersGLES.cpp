#include <cstring>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"

GLuint GLWrapperGLES::CreateBuffer(GLBufferTargetIndex target, GLsizeiptr size, const void* data, GLenum hint)
{
    GLuint buffer = 0;
    gl.glGenBuffers(1, &buffer);
    gl.glBufferData(BindBuffer(buffer, target), size, data, hint);
    return buffer;
}

void GLWrapperGLES::BufferData(GLuint buffer, GLBufferTargetIndex target, GLsizeiptr size, const void* data,
                               GLenum hint)
{
    gl.glBufferData(BindBuffer(buffer, target), size, data, hint);
    if (m_CapsGLES->refreshBufferBindingAfterUpload)
        UnbindBuffer(target);
}

void GLWrapperGLES::BufferSubData(GLuint buffer, GLBufferTargetIndex target, GLintptr offset, GLsizeiptr size,
                                  const void* data)
{
    gl.glBufferSubData(BindBuffer(buffer, target), offset, size, data);
    if (m_CapsGLES->refreshBufferBindingAfterUpload)
        UnbindBuffer(target);
}

void* GLWrapperGLES::MapBuffer(GLuint buffer, GLBufferTargetIndex target, GLintptr offset, GLsizeiptr length,
                               GLbitfield access)
{
    void* mapped = gl.glMapBufferRange(BindBuffer(buffer, target), offset, length, access);
    if (m_CapsGLES->refreshBufferBindingAfterUpload)
        UnbindBuffer(target);
    return mapped;
}

void GLWrapperGLES::UnmapBuffer(GLuint buffer, GLBufferTargetIndex target)
{
    gl.glUnmapBuffer(BindBuffer(buffer, target));
    if (m_CapsGLES->refreshBufferBindingAfterUpload)
        UnbindBuffer(target);
}

void GLWrapperGLES::FlushMappedBuffer(GLuint buffer, GLBufferTargetIndex target, GLintptr offset, GLsizeiptr length)
{
    gl.glFlushMappedBufferRange(BindBuffer(buffer, target), offset, length);
    if (m_CapsGLES->refreshBufferBindingAfterUpload)
        UnbindBuffer(target);
}

void GLWrapperGLES::CopyBufferSubData(GLuint source, GLuint destination, GLintptr sourceOffset,
                                      GLintptr destinationOffset, GLsizeiptr size)
{
    const GLenum writeTarget = BindBuffer(destination, kGLBufferCopyWrite);
    BindCachedBuffer(kGLBufferCopyRead, GL_COPY_READ_BUFFER, source);
    gl.glCopyBufferSubData(GL_COPY_READ_BUFFER, writeTarget, sourceOffset, destinationOffset, size);
}

void GLWrapperGLES::ClearBuffer(GLuint buffer, GLBufferTargetIndex target, GLintptr offset, GLsizeiptr length)
{
    void* mapped = MapBuffer(buffer, target, offset, length, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
    if (mapped && length - offset > 3)
        std::memset(mapped, 0, static_cast<size_t>((length - offset) & ~GLsizeiptr(3)));
    UnmapBuffer(buffer, target);
}

void GLWrapperGLES::DeleteBuffer(GLuint& buffer)
{
    if (buffer == 0 || buffer == kGLInvalidName)
    {
        buffer = kGLInvalidName;
        return;
    }
    const GraphicsCapsGLES& gles = *m_CapsGLES;
    const auto unbind = [this, buffer](int slot, GLenum target)
    {
        if (m_Buffers[slot] == buffer)
        {
            m_Buffers[slot] = 0;
            gl.glBindBuffer(target, 0);
        }
    };
    unbind(kGLBufferArray, GL_ARRAY_BUFFER);
    unbind(kGLBufferElementArray, GL_ELEMENT_ARRAY_BUFFER);
    if (gles.hasCopyBuffer)
    {
        unbind(kGLBufferCopyRead, GL_COPY_READ_BUFFER);
        unbind(kGLBufferCopyWrite, GL_COPY_WRITE_BUFFER);
    }
    if (m_Caps->hasComputeShaders)
        unbind(kGLBufferDispatchIndirect, GL_DISPATCH_INDIRECT_BUFFER);
    if (gles.hasDrawIndirect)
        unbind(kGLBufferDrawIndirect, GL_DRAW_INDIRECT_BUFFER);
    const auto unbindIndexed = [this, buffer](GLuint* slots, int count, GLenum target)
    {
        for (int slot = 0; slot < count; ++slot)
        {
            if (slots[slot] == buffer)
            {
                slots[slot] = 0;
                gl.glBindBufferBase(target, static_cast<GLuint>(slot), 0);
            }
        }
    };
    unbindIndexed(m_UniformBuffers, kGLMaxUniformBufferSlots, GL_UNIFORM_BUFFER);
    unbindIndexed(m_StorageBuffers, kGLMaxStorageBufferSlots, GL_SHADER_STORAGE_BUFFER);
    unbindIndexed(m_AtomicCounterBuffers, kGLMaxAtomicCounterSlots, GL_ATOMIC_COUNTER_BUFFER);
    gl.glDeleteBuffers(1, &buffer);
    buffer = kGLInvalidName;
}

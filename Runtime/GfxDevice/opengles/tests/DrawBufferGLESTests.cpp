#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GfxDevice/opengles/DrawBufferGLES.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/VertexAttributesGLES.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"

namespace
{
GLWrapperGLES& Wrapper()
{
    glestest::EnsureGLESDevice();
    glestest::MainTarget();
    return GetGLESDevice()->GL();
}

GLint AttribParameter(GLWrapperGLES& gl, int index, GLenum name)
{
    GLint value = -1;
    gl.gl.glGetVertexAttribiv(static_cast<GLuint>(index), name, &value);
    return value;
}

// A frame the GPU has finished with: the pool's fences all signalled.
void FinishFrames(int count)
{
    for (int i = 0; i < count; ++i)
    {
        GetGLESDevice()->GL().Submit(kGLSubmitFinish);
        DataBufferPoolGLES::Get().AdvanceFrame();
    }
}
} // namespace

TEST(DrawBufferGLES, ABufferInFlightIsRewrittenInAnotherGLBuffer)
{
    Wrapper();
    VertexBufferGLES buffer(kGfxBufferTargetVertex);
    buffer.SetMode(1);
    std::vector<uint8_t> data(1000, 7);
    buffer.EnsureDataBuffer(1000);
    buffer.Data()->Upload(0, 1000, data.data());
    buffer.Data()->MarkUsed();
    const DataBufferGLES* first = buffer.Data();
    const GLuint firstName = first->Name();
    buffer.EnsureDataBuffer(1000);
    EXPECT_NE(buffer.Data(), first);
    buffer.Data()->Upload(0, 1000, data.data());
    EXPECT_NE(buffer.Data()->Name(), firstName);

    // Frames later the GPU is done with both: the current one is written in place, and the first one
    // is what the pool hands out next.
    const DataBufferGLES* second = buffer.Data();
    buffer.Data()->MarkUsed();
    FinishFrames(3);
    buffer.EnsureDataBuffer(1000);
    EXPECT_EQ(buffer.Data(), second);
    DataBufferGLES* next = DataBufferPoolGLES::Get().AcquireBuffer(1000, kBufferVertexDynamic, false);
    EXPECT_EQ(next, first);
    next->Release();
    const DataBufferGLES* reused = buffer.Data();

    buffer.EnsureDataBuffer(1600);
    EXPECT_GE(buffer.Data()->Size(), 1600);
    EXPECT_NE(buffer.Data(), reused);
}

TEST(DrawBufferGLES, ModesPickTheirUsage)
{
    Wrapper();
    VertexBufferGLES vertices(kGfxBufferTargetVertex);
    EXPECT_EQ(vertices.DataUsage(), kBufferVertexStatic);
    vertices.SetMode(3);
    EXPECT_EQ(vertices.DataUsage(), kBufferVertexAllocatedAtOnce);
    vertices.EnsureDataBuffer(512);
    // Storage comes at once, before anything is written.
    EXPECT_TRUE(vertices.Data()->HasStorage());
    EXPECT_GE(vertices.Data()->Size(), 512);

    IndexBufferGLES indices(kGfxBufferTargetIndex);
    EXPECT_EQ(indices.DataUsage(), kBufferIndexStatic);
    const int modes[] = {0, 1, 2, 3, 9};
    const DataBufferUsageGLES expected[] = {kBufferIndexStatic, kBufferIndexDynamic, kBufferIndexStream,
                                            kBufferIndexDynamic, kBufferIndexDynamic};
    for (int i = 0; i < 5; ++i)
    {
        indices.SetMode(modes[i]);
        EXPECT_EQ(indices.DataUsage(), expected[i]) << modes[i];
    }
    indices.EnsureDataBuffer(64);
    EXPECT_FALSE(indices.Data()->HasStorage());
}

TEST(DrawBufferGLES, ChannelsBindAtTheirRankAmongTheMask)
{
    GLWrapperGLES& gl = Wrapper();
    VertexBufferGLES stream(kGfxBufferTargetVertex);
    stream.EnsureDataBuffer(256);
    std::vector<uint8_t> data(256, 0);
    stream.Data()->Upload(0, 256, data.data());
    const VertexStreamSource streams[1] = {{&stream, 32}};

    VertexChannelGLES channels[kVertexChannelCount] = {};
    channels[0] = {0, 0, 0, 3};  // position
    channels[1] = {0, 12, 0, 3}; // normal
    channels[2] = {0, 24, 2, 3}; // colour, bytes
    channels[3] = {0, 28, 1, 2}; // first texture coordinates, halves
    const uint32_t mask = 0x1 | 0x2 | 0x8;
    SetVertexAttributesGLES(gl, *GetGLESDevice(), mask, channels, streams, 2, 1, 0);
    for (int index : {0, 1, 2})
        EXPECT_EQ(AttribParameter(gl, index, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE) << index;
    EXPECT_EQ(AttribParameter(gl, 3, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_FALSE);
    EXPECT_EQ(AttribParameter(gl, 2, GL_VERTEX_ATTRIB_ARRAY_SIZE), 2);
    EXPECT_EQ(AttribParameter(gl, 2, GL_VERTEX_ATTRIB_ARRAY_TYPE), GL_HALF_FLOAT);
    // The base vertex moves every offset by whole vertices.
    void* pointer = nullptr;
    glGetVertexAttribPointerv(1, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(pointer), 12u + 2u * 32u);

    // The colour channel takes four normalised bytes; a normal from a stream past the count is skipped.
    channels[1].stream = 5;
    SetVertexAttributesGLES(gl, *GetGLESDevice(), 0x1 | 0x2 | 0x4 | 0x8, channels, streams, 0, 1, 0);
    EXPECT_EQ(AttribParameter(gl, 1, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_FALSE);
    EXPECT_EQ(AttribParameter(gl, 2, GL_VERTEX_ATTRIB_ARRAY_SIZE), 4);
    EXPECT_EQ(AttribParameter(gl, 2, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED), GL_TRUE);
    EXPECT_EQ(AttribParameter(gl, 3, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE);
    EXPECT_EQ(AttribParameter(gl, 3, GL_VERTEX_ATTRIB_ARRAY_SIZE), 2);
    for (int index = 1; index < 4; ++index)
        gl.DisableVertexAttrib(index);
    gl.UnbindBuffer(kGLBufferArray);
    EXPECT_TRUE(gl.CheckGLError("attributes", __FILE__, __LINE__));
}

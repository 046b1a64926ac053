#include <gtest/gtest.h>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/opengles/DeviceStateObjectsGLES.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/tests/GLCallCounter.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"

namespace
{
GLWrapperGLES& Wrapper()
{
    glestest::EnsureGLESDevice();
    glestest::MainTarget();
    return GetGLESDevice()->GL();
}
} // namespace

TEST(GLStateCacheGLES, RepeatedStateMakesNoGLCall)
{
    GLWrapperGLES& gl = Wrapper();
    ASSERT_TRUE(gl.IsCaching());
    // The device is the process's, as other tests left it: start from the state the counts assume.
    gl.Disable(kGLCapBlend);
    gl.UseProgram(0, false);
    gl.SetCullMode(kGLCullBack);
    TESSALY_COUNT_GL_CALLS(gl, glEnable);
    TESSALY_COUNT_GL_CALLS(gl, glDisable);
    TESSALY_COUNT_GL_CALLS(gl, glBindTexture);
    TESSALY_COUNT_GL_CALLS(gl, glActiveTexture);
    TESSALY_COUNT_GL_CALLS(gl, glUseProgram);
    TESSALY_COUNT_GL_CALLS(gl, glCullFace);
    TESSALY_COUNT_GL_CALLS(gl, glBindBuffer);

    gl.Enable(kGLCapBlend);
    gl.Enable(kGLCapBlend);
    EXPECT_EQ(glEnableCounter.calls, 1);
    EXPECT_TRUE(gl.IsEnabled(kGLCapBlend));
    gl.Disable(kGLCapBlend);
    gl.Disable(kGLCapBlend);
    EXPECT_EQ(glDisableCounter.calls, 1);

    GLuint texture = 0;
    gl.gl.glGenTextures(1, &texture);
    gl.BindTextureOnUnit(3, texture, kTexDim2D);
    gl.BindTextureOnUnit(3, texture, kTexDim2D);
    // The name decides, not the dimension it is asked with.
    gl.BindTexture(texture, kTexDimCube);
    EXPECT_EQ(glActiveTextureCounter.calls, 1);
    EXPECT_EQ(glBindTextureCounter.calls, 1);
    gl.BindTextureOnUnit(3, 0, kTexDim2D);
    gl.gl.glDeleteTextures(1, &texture);

    gl.UseProgram(0, false);
    EXPECT_EQ(glUseProgramCounter.calls, 0);

    gl.SetCullMode(kGLCullBack);
    EXPECT_EQ(glCullFaceCounter.calls, 0);
    gl.SetCullMode(kGLCullFront);
    gl.SetCullMode(kGLCullFront);
    EXPECT_EQ(glCullFaceCounter.calls, 1);
    gl.SetCullMode(kGLCullBack);

    gl.BindElementArrayBuffer(0);
    gl.UnbindBuffer(kGLBufferArray);
    gl.UnbindBuffer(kGLBufferArray);
    // Unbinding always reaches GL.
    EXPECT_EQ(glBindBufferCounter.calls, 2);
    // The calls above went behind the device's render-state cache.
    GetGLESDevice()->ResetCachedState();
}

TEST(GLStateCacheGLES, FramebuffersOfAnotherContextBindAsAnInvalidName)
{
    GLWrapperGLES& gl = Wrapper();
    TESSALY_COUNT_GL_CALLS(gl, glBindFramebuffer);
    const PerContextNameGLES drawBefore = gl.GetFramebufferBinding(kGLFramebufferDraw);
    const PerContextNameGLES readBefore = gl.GetFramebufferBinding(kGLFramebufferRead);

    gl.BindFramebuffer(kGLFramebufferRead, {0, gl.GetCurrentContext()});
    if (readBefore.name == 0)
    {
        EXPECT_EQ(glBindFramebufferCounter.calls, 0);
    }

    const PerContextNameGLES foreign{7, gl.GetCurrentContext() + 1};
    gl.BindFramebuffer(kGLFramebufferRead, foreign);
    EXPECT_EQ(std::get<0>(glBindFramebufferCounter.last), static_cast<GLenum>(GL_READ_FRAMEBUFFER));
    EXPECT_EQ(std::get<1>(glBindFramebufferCounter.last), kGLInvalidName);
    // Separate draw and read targets: only the read entry changed.
    EXPECT_EQ(gl.GetFramebufferBinding(kGLFramebufferDraw).name, drawBefore.name);
    EXPECT_EQ(gl.GetFramebufferBinding(kGLFramebufferRead).name, 7u);
    const int calls = glBindFramebufferCounter.calls;
    gl.BindFramebuffer(kGLFramebufferRead, foreign);
    EXPECT_EQ(glBindFramebufferCounter.calls, calls);
    gl.gl.glGetError();
    gl.BindFramebuffer(kGLFramebufferRead, readBefore);
}

TEST(GLStateCacheGLES, StencilStatesCompareByIdentity)
{
    GLWrapperGLES& gl = Wrapper();
    TESSALY_COUNT_GL_CALLS(gl, glStencilFuncSeparate);
    StencilStateDesc desc = DefaultStencilStateDesc();
    desc.enabled = 1;
    const StencilStateGLES a = ConvertStencilState(desc);
    const StencilStateGLES b = a;
    gl.SetStencilState(&a, 1);
    gl.SetStencilState(&a, 1);
    EXPECT_EQ(glStencilFuncSeparateCounter.calls, 2);
    gl.SetStencilState(&b, 1);
    EXPECT_EQ(glStencilFuncSeparateCounter.calls, 4);
    gl.SetStencilState(&b, 2);
    EXPECT_EQ(glStencilFuncSeparateCounter.calls, 6);
    EXPECT_TRUE(gl.IsEnabled(kGLCapStencilTest));
    const StencilStateGLES off = ConvertStencilState(DefaultStencilStateDesc());
    gl.SetStencilState(&off, 0);
    EXPECT_FALSE(gl.IsEnabled(kGLCapStencilTest));
}

TEST(GLStateCacheGLES, ClearsAndSubmitsCallOnlyWhatTheyAsk)
{
    GLWrapperGLES& gl = Wrapper();
    TESSALY_COUNT_GL_CALLS(gl, glClear);
    TESSALY_COUNT_GL_CALLS(gl, glColorMask);
    TESSALY_COUNT_GL_CALLS(gl, glFlush);
    TESSALY_COUNT_GL_CALLS(gl, glFinish);
    const float color[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    gl.Clear(0, color, true, 0, 1.0f);
    EXPECT_EQ(glClearCounter.calls + glColorMaskCounter.calls, 0);
    gl.Clear(GL_COLOR_BUFFER_BIT, color, true, 0, 1.0f);
    EXPECT_EQ(glClearCounter.calls, 1);
    EXPECT_EQ(glColorMaskCounter.calls, 2);

    gl.Submit(static_cast<GLSubmitMode>(2));
    EXPECT_EQ(glFlushCounter.calls + glFinishCounter.calls, 0);
    gl.Submit(kGLSubmitFlush);
    gl.Submit(kGLSubmitFinish);
    EXPECT_EQ(glFlushCounter.calls, 1);
    EXPECT_EQ(glFinishCounter.calls, 1);
}

TEST(GLStateCacheGLES, DrawsPickTheirGLCall)
{
    GLWrapperGLES& gl = Wrapper();
    TESSALY_COUNT_GL_CALLS(gl, glDrawElements);
    TESSALY_COUNT_GL_CALLS(gl, glDrawElementsBaseVertex);
    TESSALY_COUNT_GL_CALLS(gl, glDrawArrays);
    TESSALY_COUNT_GL_CALLS(gl, glDrawArraysInstanced);
    GLuint indices = 0;
    gl.gl.glGenBuffers(1, &indices);
    gl.BindElementArrayBuffer(indices);
    const uint16_t data[3] = {0, 1, 2};
    gl.gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(data), data, GL_STATIC_DRAW);
    gl.DrawElements(kPrimitiveTriangles, 0, 3, 0, 1);
    gl.DrawArrays(kPrimitivePoints, 0, 1, 1);
    gl.DrawArrays(kPrimitivePoints, 0, 1, 2);
    EXPECT_EQ(glDrawElementsCounter.calls, 1);
    EXPECT_EQ(std::get<2>(glDrawElementsCounter.last), static_cast<GLenum>(GL_UNSIGNED_SHORT));
    EXPECT_EQ(glDrawElementsBaseVertexCounter.calls, 0);
    EXPECT_EQ(glDrawArraysCounter.calls, 1);
    EXPECT_EQ(glDrawArraysInstancedCounter.calls, 1);
    gl.BindElementArrayBuffer(0);
    gl.gl.glDeleteBuffers(1, &indices);
    gl.gl.glGetError();
}

// State set once a frame to the same values (a camera's clear, a render texture's sampling, the
// attributes a mesh does not use) reaches GL once; what another path may have changed reaches it again.
TEST(GLStateCacheGLES, RepeatedClearValuesSamplingAndAttributeDisablesMakeNoGLCall)
{
    constexpr int kPointFilter = 0, kBilinearFilter = 1, kClampWrap = 1;
    GLWrapperGLES& gl = Wrapper();
    TESSALY_COUNT_GL_CALLS(gl, glClear);
    TESSALY_COUNT_GL_CALLS(gl, glClearColor);
    TESSALY_COUNT_GL_CALLS(gl, glClearStencil);
    TESSALY_COUNT_GL_CALLS(gl, glTexParameteri);
    TESSALY_COUNT_GL_CALLS(gl, glDisableVertexAttribArray);
    const float color[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, color, false, 3, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, color, false, 3, 1.0f);
    EXPECT_EQ(glClearCounter.calls, 2);
    EXPECT_EQ(glClearColorCounter.calls, 1);
    EXPECT_EQ(glClearStencilCounter.calls, 1);
    const float other[4] = {0.25f, 0.5f, 0.75f, 0.0f};
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, other, false, 0, 1.0f);
    EXPECT_EQ(glClearColorCounter.calls, 2);
    EXPECT_EQ(glClearStencilCounter.calls, 2);
    GLfloat cleared[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, cleared);
    EXPECT_EQ(cleared[3], 0.0f);

    const GLuint texture = gl.GenTexture();
    gl.BindTextureOnUnit(0, texture, kTexDim2D);
    gl.TextureSampling(kTexDim2D, kBilinearFilter, kClampWrap, 0, false, 1, 0.0f, 0);
    const int sampling = glTexParameteriCounter.calls;
    EXPECT_GT(sampling, 0);
    gl.TextureSampling(kTexDim2D, kBilinearFilter, kClampWrap, 0, false, 1, 0.0f, 0);
    EXPECT_EQ(glTexParameteriCounter.calls, sampling);
    EXPECT_TRUE(gl.HasTextureSampling(texture, kBilinearFilter, kClampWrap, 0, false, 1, 0.0f, 0));
    gl.TextureSampling(kTexDim2D, kPointFilter, kClampWrap, 0, false, 1, 0.0f, 0);
    EXPECT_EQ(glTexParameteriCounter.calls, 2 * sampling);
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
    EXPECT_EQ(filter, GL_NEAREST);
    // Set behind the sampling call, the values are applied again.
    gl.ForgetTextureSampling(texture);
    gl.TextureSampling(kTexDim2D, kPointFilter, kClampWrap, 0, false, 1, 0.0f, 0);
    EXPECT_EQ(glTexParameteriCounter.calls, 3 * sampling);
    GLuint deleted = texture;
    gl.DeleteTexture(deleted);
    EXPECT_FALSE(gl.HasTextureSampling(texture, kPointFilter, kClampWrap, 0, false, 1, 0.0f, 0));

    gl.DisableVertexAttrib(5);
    EXPECT_EQ(glDisableVertexAttribArrayCounter.calls, 0);
    GLuint buffer = gl.CreateBuffer(kGLBufferArray, 64, nullptr, GL_STATIC_DRAW);
    gl.VertexAttribPointer(5, buffer, kGLAttribFloat, 2, 0, 8, 0);
    gl.DisableVertexAttrib(5);
    gl.DisableVertexAttrib(5);
    EXPECT_EQ(glDisableVertexAttribArrayCounter.calls, 1);
    gl.DeleteBuffer(buffer);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

#include <gtest/gtest.h>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/DeviceStateApplyGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/tests/GLCallCounter.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"

namespace
{
GfxDeviceGLES& Device()
{
    glestest::EnsureGLESDevice();
    glestest::MainTarget();
    GfxDeviceGLES& device = *GetGLESDevice();
    device.ResetCachedState();
    return device;
}

GLint GetInt(GLenum name)
{
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

GLint SamplerOnUnit(int unit)
{
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    const GLint sampler = GetInt(GL_SAMPLER_BINDING);
    return sampler;
}
} // namespace

TEST(DeviceStateApplyGLES, ProgramsRebindOnReuseOnlyWhereTheDriverNeedsIt)
{
    GfxDeviceGLES& device = Device();
    GLWrapperGLES& gl = device.GL();
    const bool saved = GetGraphicsCapsGLES().rebindProgramOnReuse;
    const GLuint program = gl.gl.glCreateProgram();
    TESSALY_COUNT_GL_CALLS(gl, glUseProgram);

    uint32_t dirty = 0;
    ApplyProgram(gl, dirty, program, false, 0);
    EXPECT_EQ(glUseProgramCounter.calls, 1);
    EXPECT_EQ(dirty, kMatrixDirtyAll);
    dirty = 0;
    GetGraphicsCapsGLES().rebindProgramOnReuse = false;
    ApplyProgram(gl, dirty, program, false, 0);
    EXPECT_EQ(glUseProgramCounter.calls, 1);
    EXPECT_EQ(dirty, kMatrixDirtyAll); // the matrices are uploaded again all the same
    GetGraphicsCapsGLES().rebindProgramOnReuse = true;
    ApplyProgram(gl, dirty, program, false, 0);
    EXPECT_EQ(glUseProgramCounter.calls, 3);
    EXPECT_EQ(std::get<0>(glUseProgramCounter.last), program);

    GetGraphicsCapsGLES().rebindProgramOnReuse = saved;
    ApplyProgram(gl, dirty, 0, false, 0);
    gl.gl.glDeleteProgram(program);
    glGetError();
}

TEST(DeviceStateApplyGLES, TexturesAndSharedSamplersBindOnce)
{
    GfxDeviceGLES& device = Device();
    // Built-in samplers are bound only where compute shaders exist; sampler objects exist from GL ES 3.
    GraphicsCaps& caps = *GraphicsCapsInstance();
    const bool saved = caps.hasComputeShaders;
    caps.hasComputeShaders = true;
    GLWrapperGLES& gl = device.GL();
    TextureUnitTableGLES& units = device.TextureUnits();
    GLuint textures[2] = {};
    gl.gl.glGenTextures(2, textures);
    TESSALY_COUNT_GL_CALLS(gl, glBindTexture);
    TESSALY_COUNT_GL_CALLS(gl, glBindSampler);
    TESSALY_COUNT_GL_CALLS(gl, glGenSamplers);

    ApplyTexture(gl, units, textures[0], kTexDim2D, 2, kSamplerBilinearClamp);
    ApplyTexture(gl, units, textures[0], kTexDim2D, 2, kSamplerBilinearClamp);
    EXPECT_EQ(glBindTextureCounter.calls, 1);
    EXPECT_EQ(glBindSamplerCounter.calls, 1);
    EXPECT_EQ(GetInt(GL_ACTIVE_TEXTURE), GL_TEXTURE2);

    // One shared sampler per kind, whichever unit uses it (made by the first test to ask, as the device
    // lives for the process); the texture's own parameters use none.
    ApplyTexture(gl, units, textures[1], kTexDim2D, 5, kSamplerBilinearClamp);
    const int samplersMade = glGenSamplersCounter.calls;
    EXPECT_LE(samplersMade, 1);
    EXPECT_EQ(SamplerOnUnit(5), SamplerOnUnit(2));
    EXPECT_NE(SamplerOnUnit(5), 0);
    GLint filter = 0;
    glGetSamplerParameteriv(static_cast<GLuint>(SamplerOnUnit(5)), GL_TEXTURE_MAG_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR);
    ApplyTexture(gl, units, textures[1], kTexDim2D, 5, kSamplerTextureOwn);
    EXPECT_EQ(SamplerOnUnit(5), 0);
    EXPECT_EQ(glBindTextureCounter.calls, 2);

    // After a reset nothing matches, so everything is bound again.
    device.ResetCachedState();
    const int binds = glBindTextureCounter.calls;
    ApplyTexture(gl, units, textures[0], kTexDim2D, 2, kSamplerBilinearClamp);
    EXPECT_EQ(glBindTextureCounter.calls, binds + 1);
    EXPECT_EQ(glGenSamplersCounter.calls, samplersMade);

    caps.hasComputeShaders = saved;
    device.ResetCachedState();
    gl.gl.glDeleteTextures(2, textures);
    EXPECT_TRUE(gl.CheckGLError("texture units", __FILE__, __LINE__));
}

// The device binds textures through the wrapper around ApplyTexture too (a surface's storage set up, a
// draw's textures): a copy applying the texture it applied last must bind it on its unit again, or it
// samples what those binds left there, such as the copy's own destination.
TEST(DeviceStateApplyGLES, ATextureBoundAroundTheTableIsBoundAgain)
{
    GfxDeviceGLES& device = Device();
    GLWrapperGLES& gl = device.GL();
    TextureUnitTableGLES& units = device.TextureUnits();
    GLuint textures[2] = {};
    gl.gl.glGenTextures(2, textures);

    ApplyTexture(gl, units, textures[0], kTexDim2D, 0, kSamplerTextureOwn);
    gl.BindTextureOnUnit(0, textures[1], kTexDim2D);
    gl.ActivateTextureUnit(3);
    ApplyTexture(gl, units, textures[0], kTexDim2D, 0, kSamplerTextureOwn);
    EXPECT_EQ(GetInt(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_EQ(GetInt(GL_TEXTURE_BINDING_2D), static_cast<GLint>(textures[0]));

    // With another unit made active since the last apply on unit 0, the bind lands on unit 0 all the same.
    ApplyTexture(gl, units, textures[1], kTexDim2D, 0, kSamplerTextureOwn);
    gl.ActivateTextureUnit(3);
    ApplyTexture(gl, units, textures[0], kTexDim2D, 0, kSamplerTextureOwn);
    glActiveTexture(GL_TEXTURE3);
    EXPECT_EQ(GetInt(GL_TEXTURE_BINDING_2D), 0);
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(GetInt(GL_TEXTURE_BINDING_2D), static_cast<GLint>(textures[0]));

    device.ResetCachedState();
    gl.gl.glDeleteTextures(2, textures);
    EXPECT_TRUE(gl.CheckGLError("texture units", __FILE__, __LINE__));
}

TEST(DeviceStateApplyGLES, ResetInstallsTheDefaultsThatAgreeWithGL)
{
    GfxDeviceGLES& device = Device();
    GLWrapperGLES& gl = device.GL();
    RenderStateGLES& state = device.RenderState();
    BlendStateDesc additive = DefaultBlendStateDesc();
    additive.targets[0].destinationColor = 1;
    device.SetBlendState(device.CreateBlendState(additive));
    device.SetDepthState(device.CreateDepthState({1, 2}));
    device.SetStencilState(device.CreateStencilState(DefaultStencilStateDesc()), 3);
    device.SetRasterState(device.CreateRasterState({kGLCullOff, 0, 0.0f}));

    device.ResetCachedState();
    EXPECT_EQ(state.CurrentBlend(), device.CreateBlendState(DefaultBlendStateDesc()));
    EXPECT_EQ(state.CurrentDepth(), state.NoDepth());
    EXPECT_EQ(state.CurrentStencil(), device.CreateStencilState(DefaultStencilStateDesc()));
    EXPECT_EQ(state.CurrentRaster(), device.CreateRasterState(DefaultRasterStateDesc()));
    EXPECT_EQ(state.StencilReference(), -1);
    EXPECT_FALSE(state.IsScissorEnabled());
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_FALSE);
    EXPECT_EQ(GetInt(GL_DEPTH_FUNC), GL_ALWAYS);
    EXPECT_EQ(glIsEnabled(GL_CULL_FACE), GL_TRUE);
    EXPECT_EQ(GetInt(GL_CULL_FACE_MODE), GL_BACK);

    // The same stencil object with a real reference reaches GL: the reset reference matches none.
    TESSALY_COUNT_GL_CALLS(gl, glStencilFuncSeparate);
    device.SetStencilState(device.CreateStencilState(DefaultStencilStateDesc()), 0);
    EXPECT_EQ(glStencilFuncSeparateCounter.calls, 2);
    // A depth state after the reset sends what differs from no-depth.
    device.SetDepthState(device.CreateDepthState({1, 2}));
    EXPECT_EQ(GetInt(GL_DEPTH_FUNC), GL_LESS);
    device.ResetCachedState();
}

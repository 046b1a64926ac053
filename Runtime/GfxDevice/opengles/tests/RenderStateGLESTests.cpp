#include <gtest/gtest.h>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/DeviceStateObjectsGLES.h"
#include "Runtime/GfxDevice/opengles/FramebufferCacheGLES.h"
#include "Runtime/GfxDevice/opengles/FramebufferManagerGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/RenderStateGLES.h"
#include "Runtime/GfxDevice/opengles/tests/GLCallCounter.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"

namespace
{
// Engine codes used below.
constexpr uint8_t kFactorSrcAlpha = 5;
constexpr uint8_t kFactorOneMinusSrcAlpha = 10;
constexpr uint8_t kFactorDstColor = 2;
constexpr uint8_t kOpSubtract = 1;
constexpr uint8_t kOpMin = 3;
constexpr uint8_t kOpMax = 4;
constexpr uint8_t kOpMultiply = 21;
constexpr uint8_t kCompareLess = 2;
constexpr uint8_t kCompareEqual = 3;
constexpr uint8_t kStencilReplace = 2;
constexpr uint8_t kStencilIncrement = 3;

GfxDeviceGLES& Device()
{
    glestest::EnsureGLESDevice();
    glestest::MainTarget();
    GfxDeviceGLES& device = *GetGLESDevice();
    device.SetDepthBiasOffsets(0.0f, 0.0f);
    device.ResetCachedState();
    return device;
}

BlendStateDesc AlphaBlend()
{
    BlendStateDesc desc = DefaultBlendStateDesc();
    desc.targets[0].sourceColor = desc.targets[0].sourceAlpha = kFactorSrcAlpha;
    desc.targets[0].destinationColor = desc.targets[0].destinationAlpha = kFactorOneMinusSrcAlpha;
    return desc;
}

GLint GetInt(GLenum name)
{
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

RenderTargetSetup Binding(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    return MakeRenderTargetSetup(color, depth);
}

RenderSurfaceGLES DummySurface(bool isColor)
{
    RenderSurfaceGLES surface{};
    surface.width = surface.height = 16;
    surface.samples = 1;
    surface.dimension = kTexDim2D;
    surface.flags = kSurfaceCreateNoStorage;
    surface.isColor = isColor ? 1 : 0;
    return surface;
}
} // namespace

TEST(DeviceStateObjectsGLES, ConversionsTranslateEveryFieldAndClassifyEquations)
{
    struct Case
    {
        uint8_t colorOp, alphaOp;
        uint16_t kind;
    };
    const Case cases[] = {
        {kBlendOpAdd, kBlendOpAdd, kBlendKindOrdinary},
        {kOpMin, kBlendOpAdd, kBlendKindMinMax},
        {kBlendOpAdd, kOpMax, kBlendKindMinMax},
        {kOpMultiply, kBlendOpAdd, kBlendKindAdvanced},
        {kOpMin, kOpMultiply, kBlendKindMinMax | kBlendKindAdvanced},
    };
    for (const Case& c : cases)
    {
        BlendStateDesc desc = AlphaBlend();
        desc.targets[0].colorOperation = c.colorOp;
        desc.targets[0].alphaOperation = c.alphaOp;
        EXPECT_EQ(ConvertBlendState(desc).gl[0].kind, c.kind) << int(c.colorOp) << "/" << int(c.alphaOp);
    }

    BlendStateDesc desc = AlphaBlend();
    desc.targets[0].alphaOperation = kOpSubtract;
    const BlendStateGLES alpha = ConvertBlendState(desc);
    EXPECT_TRUE(alpha.blendingOn);
    EXPECT_EQ(alpha.gl[0].sourceColor, GL_SRC_ALPHA);
    EXPECT_EQ(alpha.gl[0].destinationAlpha, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(alpha.gl[0].colorEquation, GL_FUNC_ADD);
    EXPECT_EQ(alpha.gl[0].alphaEquation, GL_FUNC_SUBTRACT);
    EXPECT_EQ(std::memcmp(&alpha.desc, &desc, sizeof(desc)), 0);

    // Only the entries that take effect decide whether blending is on.
    EXPECT_FALSE(ConvertBlendState(DefaultBlendStateDesc()).blendingOn);
    BlendStateDesc second = DefaultBlendStateDesc();
    second.targets[1].sourceColor = kFactorDstColor;
    EXPECT_FALSE(ConvertBlendState(second).blendingOn);
    second.flags = kBlendPerTarget;
    EXPECT_TRUE(ConvertBlendState(second).blendingOn);

    StencilStateDesc stencil = DefaultStencilStateDesc();
    stencil.front = {kCompareEqual, kStencilReplace, kStencilIncrement, kStencilOpKeep};
    stencil.back = {kCompareLess, kStencilIncrement, kStencilOpKeep, kStencilReplace};
    const StencilStateGLES converted = ConvertStencilState(stencil);
    const uint16_t expected[8] = {GL_EQUAL, GL_REPLACE, GL_INCR, GL_KEEP, GL_LESS, GL_INCR, GL_KEEP, GL_REPLACE};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(converted.gl[i], expected[i]) << i;
    EXPECT_EQ(ConvertDepthState({1, kCompareDisabled}).glFunction, GL_ALWAYS);
}

TEST(DeviceStateObjectsGLES, OneObjectPerByteWiseDistinctDescription)
{
    StateObjectCachesGLES caches;
    const BlendStateGLES* first = caches.Blend(AlphaBlend());
    EXPECT_EQ(caches.Blend(AlphaBlend()), first);
    BlendStateDesc unusedByte = AlphaBlend();
    unusedByte.targets[3].unused = 1;
    EXPECT_NE(caches.Blend(unusedByte), first);
    EXPECT_EQ(caches.BlendCount(), 2u);

    StencilStateDesc stencil = DefaultStencilStateDesc();
    const StencilStateGLES* stencilState = caches.Stencil(stencil);
    stencil.unused = 7;
    EXPECT_NE(caches.Stencil(stencil), stencilState);
    EXPECT_EQ(caches.Stencil(DefaultStencilStateDesc()), stencilState);

    EXPECT_EQ(caches.Depth(ConvertDepthState({1, kCompareLess})), caches.Depth(ConvertDepthState({1, kCompareLess})));
    EXPECT_NE(caches.Depth(ConvertDepthState({0, kCompareLess})), caches.Depth(ConvertDepthState({1, kCompareLess})));
    EXPECT_EQ(caches.Raster({{}, 2, 1, 0.5f}), caches.Raster({{}, 2, 1, 0.5f}));
    EXPECT_EQ(caches.RasterCount(), 1u);
}

TEST(RenderStateGLES, BlendStatesSendOnlyWhatDiffers)
{
    GfxDeviceGLES& device = Device();
    GLWrapperGLES& gl = device.GL();
    TESSALY_COUNT_GL_CALLS(gl, glBlendFuncSeparate);
    TESSALY_COUNT_GL_CALLS(gl, glBlendEquationSeparate);
    TESSALY_COUNT_GL_CALLS(gl, glColorMask);
    TESSALY_COUNT_GL_CALLS(gl, glEnable);

    const DeviceBlendState* alpha = device.CreateBlendState(AlphaBlend());
    EXPECT_EQ(device.CreateBlendState(AlphaBlend()), alpha);
    device.SetBlendState(alpha);
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_TRUE);
    EXPECT_EQ(GetInt(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
    EXPECT_EQ(glBlendFuncSeparateCounter.calls, 1);
    EXPECT_EQ(glBlendEquationSeparateCounter.calls, 1);
    EXPECT_EQ(glColorMaskCounter.calls, 0); // all channels were writable already
    const int enables = glEnableCounter.calls;

    device.SetBlendState(alpha);
    EXPECT_EQ(glBlendFuncSeparateCounter.calls, 1);
    EXPECT_EQ(glEnableCounter.calls, enables);

    BlendStateDesc multiply = AlphaBlend();
    multiply.targets[0].sourceColor = kFactorDstColor;
    device.SetBlendState(device.CreateBlendState(multiply));
    EXPECT_EQ(glBlendFuncSeparateCounter.calls, 2);
    EXPECT_EQ(glBlendEquationSeparateCounter.calls, 1);
    EXPECT_EQ(GetInt(GL_BLEND_SRC_RGB), GL_DST_COLOR);

    // A state writing nothing on target 0 becomes the no-colour-write default, blending off.
    BlendStateDesc silent = AlphaBlend();
    silent.targets[0].writeMask = 0;
    device.SetBlendState(device.CreateBlendState(silent));
    EXPECT_EQ(device.RenderState().CurrentBlend(), device.RenderState().NoColorWrite());
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_FALSE);
    GLboolean mask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_EQ(mask[0] | mask[1] | mask[2] | mask[3], GL_FALSE);

    // Red is mask bit 3, alpha bit 0.
    BlendStateDesc redAndAlpha = DefaultBlendStateDesc();
    redAndAlpha.targets[0].writeMask = 0x9;
    device.SetBlendState(device.CreateBlendState(redAndAlpha));
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_EQ(mask[0], GL_TRUE);
    EXPECT_EQ(mask[1], GL_FALSE);
    EXPECT_EQ(mask[2], GL_FALSE);
    EXPECT_EQ(mask[3], GL_TRUE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(RenderStateGLES, DummySurfacesReplaceColourWritesAndDepth)
{
    GfxDeviceGLES& device = Device();
    RenderStateGLES& state = device.RenderState();
    RenderSurfaceGLES dummyColor = DummySurface(true);
    RenderSurfaceGLES dummyDepth = DummySurface(false);
    RenderSurfaceGLES realColor = DummySurface(true);
    RenderSurfaceGLES realDepth = DummySurface(false);
    realColor.flags = realDepth.flags = 0;

    const BlendStateGLES* alpha = state.CreateBlendState(AlphaBlend());
    state.SetBlendState(alpha, Binding(&dummyColor, &realDepth));
    ASSERT_NE(state.CurrentBlend(), alpha);
    for (const BlendTargetDesc& target : state.CurrentBlend()->desc.targets)
        EXPECT_EQ(target.writeMask, 0);
    EXPECT_EQ(state.CurrentBlend()->desc.targets[0].sourceColor, kFactorSrcAlpha);

    const DepthStateGLES* less = state.CreateDepthState({1, kCompareLess});
    state.SetDepthState(less, Binding(&realColor, &dummyDepth));
    EXPECT_EQ(state.CurrentDepth(), state.NoDepth());
    EXPECT_EQ(GetInt(GL_DEPTH_FUNC), GL_ALWAYS);
    // Back on a real depth surface the next request restores the state.
    state.SetDepthState(less, Binding(&realColor, &realDepth));
    EXPECT_EQ(state.CurrentDepth(), less);
    EXPECT_EQ(GetInt(GL_DEPTH_FUNC), GL_LESS);
    GLboolean write = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &write);
    EXPECT_EQ(write, GL_TRUE);
}

TEST(RenderStateGLES, RasterStatesTakeOffsetsAndForcedCullModeFromTheRequest)
{
    GfxDeviceGLES& device = Device();
    TESSALY_COUNT_GL_CALLS(device.GL(), glPolygonOffset);
    const DeviceRasterState* biased = device.CreateRasterState({kGLCullBack, 2, 0.0f});

    device.SetDepthBiasOffsets(1.5f, 0.0f);
    device.SetRasterState(biased);
    float units = 0.0f;
    float factor = -1.0f;
    glGetFloatv(GL_POLYGON_OFFSET_UNITS, &units);
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &factor);
    EXPECT_EQ(units, 3.0f); // 1.5 + 2 in float, truncated
    EXPECT_EQ(factor, 0.0f);
    EXPECT_EQ(glIsEnabled(GL_POLYGON_OFFSET_FILL), GL_TRUE);

    device.SetForceCullMode(-1);
    EXPECT_EQ(GetInt(GL_CULL_FACE_MODE), GL_BACK);
    // Forcing and lifting a cull mode neither adds the offsets again nor keeps the forced mode.
    device.SetForceCullMode(kGLCullFront);
    EXPECT_EQ(GetInt(GL_CULL_FACE_MODE), GL_FRONT);
    EXPECT_EQ(device.RenderState().CurrentRaster()->depthBias, 3);
    device.SetForceCullMode(-1);
    EXPECT_EQ(GetInt(GL_CULL_FACE_MODE), GL_BACK);
    EXPECT_EQ(device.RenderState().CurrentRaster()->depthBias, 3);
    EXPECT_EQ(glPolygonOffsetCounter.calls, 1);

    device.SetDepthBiasOffsets(0.0f, 0.0f);
    device.SetRasterState(device.CreateRasterState({kGLCullOff, 0, 0.0f}));
    EXPECT_EQ(glIsEnabled(GL_CULL_FACE), GL_FALSE);
    EXPECT_EQ(glIsEnabled(GL_POLYGON_OFFSET_FILL), GL_FALSE);
}

TEST(RenderStateGLES, FrontFaceFollowsInvertedCullingAndUserFlip)
{
    struct Case
    {
        bool inverted, flip;
        GLint frontFace;
    };
    const Case cases[] = {{false, false, GL_CW}, {true, false, GL_CCW}, {false, true, GL_CCW}, {true, true, GL_CW}};
    GfxDeviceGLES& device = Device();
    for (const Case& c : cases)
    {
        device.SetInvertedCulling(c.inverted);
        device.SetUserCullFlip(c.flip);
        EXPECT_EQ(GetInt(GL_FRONT_FACE), c.frontFace) << c.inverted << c.flip;
    }
    device.ResetCachedState();
    EXPECT_EQ(GetInt(GL_FRONT_FACE), GL_CW);
}

TEST(RenderStateGLES, ClearWritesWhatTheStatesInEffectMask)
{
    GfxDeviceGLES& device = Device();
    GLWrapperGLES& gl = device.GL();
    RenderStateGLES& state = device.RenderState();
    FramebufferCacheGLES cache(device, {0, gl.GetCurrentContext()});
    RenderSurfaceBase* color = device.CreateRenderColorSurface(0, 8, 8, 1, 1, kTexDim2D, 0, 0);
    const PerContextNameGLES framebuffer = cache.GetOrCreateFramebuffer(MakeRenderTargetSetup(color, nullptr));
    const PerContextNameGLES previous = gl.GetFramebufferBinding(kGLFramebufferDraw);
    gl.BindFramebuffer(kGLFramebufferDraw, framebuffer);
    gl.BindFramebuffer(kGLFramebufferRead, framebuffer);
    gl.gl.glViewport(0, 0, 8, 8);

    BlendStateDesc silent = AlphaBlend();
    silent.targets[0].writeMask = 0;
    state.SetBlendState(state.CreateBlendState(silent), MakeRenderTargetSetup(color, nullptr));
    const BlendStateGLES* alpha = state.CreateBlendState(AlphaBlend());
    state.SetBlendState(alpha, MakeRenderTargetSetup(color, nullptr));
    silent.targets[0].writeMask = 0x1; // alpha only
    state.SetBlendState(state.CreateBlendState(silent), MakeRenderTargetSetup(color, nullptr));
    const BlendStateGLES* masked = state.CurrentBlend();

    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    state.ClearWithWriteMasks(true, false, false, red, 0, 1.0f);
    uint8_t pixel[4] = {};
    glReadPixels(2, 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    // The all-channels variant of the masked state stays in effect.
    ASSERT_NE(state.CurrentBlend(), masked);
    EXPECT_EQ(state.CurrentBlend()->desc.targets[0].writeMask, kColorWriteAll);
    EXPECT_EQ(state.CurrentBlend()->desc.targets[0].sourceColor, masked->desc.targets[0].sourceColor);
    EXPECT_EQ(state.CurrentDepth(), state.NoDepth());

    gl.BindFramebuffer(kGLFramebufferDraw, previous);
    gl.BindFramebuffer(kGLFramebufferRead, previous);
    cache.DeleteFramebuffersWithSurface(*static_cast<RenderSurfaceGLES*>(color));
    device.DestroyRenderSurface(color);
    EXPECT_TRUE(gl.CheckGLError("clear", __FILE__, __LINE__));
}

TEST(RenderStateGLES, SRGBWritesFollowTheTargetsWhereTheDeviceSaysSo)
{
    GfxDeviceGLES& device = Device();
    GraphicsCaps& caps = *GraphicsCapsInstance();
    const GraphicsCaps saved = caps;
    const GraphicsCapsGLES savedGLES = GetGraphicsCapsGLES();
    caps.hasSRGBReadWrite = true;
    GetGraphicsCapsGLES().hasFramebufferSRGBControl = true;
    caps.srgbWriteFollowsTargets = true;
    RenderStateGLES& state = device.RenderState();
    RenderSurfaceGLES linear = DummySurface(true);
    linear.flags = 0;
    RenderSurfaceGLES sRGB = linear;
    sRGB.flags = 0x4;

    state.SetSRGBWrite(true);
    EXPECT_TRUE(state.GetSRGBWrite());
    EXPECT_TRUE(device.GL().IsEnabled(kGLCapFramebufferSRGB)); // targets not known yet: not linear
    state.SetRenderTargetsLinearity(Binding(&linear, nullptr));
    EXPECT_FALSE(device.GL().IsEnabled(kGLCapFramebufferSRGB));
    state.SetRenderTargetsLinearity(Binding(&sRGB, nullptr));
    EXPECT_TRUE(device.GL().IsEnabled(kGLCapFramebufferSRGB));
    state.SetSRGBWrite(false);
    EXPECT_FALSE(device.GL().IsEnabled(kGLCapFramebufferSRGB));

    caps.hasSRGBReadWrite = false;
    state.SetSRGBWrite(true);
    EXPECT_FALSE(state.GetSRGBWrite());
    EXPECT_FALSE(device.GL().IsEnabled(kGLCapFramebufferSRGB));
    caps = saved;
    GetGraphicsCapsGLES() = savedGLES;
    glGetError();
    device.ResetCachedState();
}

// A clear writes every channel and depth whatever the states say, but only inside the scissor, which
// stays as the engine set it.
TEST(RenderStateGLES, DeviceClearsIgnoreTheMasksOfTheStatesInEffectAndKeepToTheScissor)
{
    GfxDeviceGLES& device = Device();
    const glestest::Target& target = glestest::MainTarget();
    device.SetRenderTargets(MakeRenderTargetSetup(target.color, target.depth));
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    device.ClearTarget(kClearColor, red, 1.0f, 0);
    device.SetBlendState(device.RenderState().NoColorWrite());
    device.SetDepthState(device.CreateDepthState({0, kCompareLess}));
    device.SetScissorRect({2, 3, 4, 5});

    const float green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    device.ClearTarget(kClearColor | kClearDepth, green, 1.0f, 0);
    const struct
    {
        int x, y;
        uint8_t red, green;
    } pixels[] = {{2, 3, 0, 255}, {5, 7, 0, 255}, {1, 3, 255, 0}, {6, 3, 255, 0}, {2, 8, 255, 0}, {40, 60, 255, 0}};
    for (const auto& expected : pixels)
    {
        uint8_t pixel[4] = {};
        ASSERT_TRUE(device.ReadbackPixels(expected.x, expected.y, 1, 1, pixel));
        EXPECT_EQ(pixel[0], expected.red) << expected.x << "," << expected.y;
        EXPECT_EQ(pixel[1], expected.green) << expected.x << "," << expected.y;
    }
    EXPECT_TRUE(device.RenderState().IsScissorEnabled());
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_TRUE);
    device.DisableScissor();

    // The engine's state differs from the forced variant in effect, so it is sent again.
    device.SetBlendState(device.RenderState().NoColorWrite());
    GLboolean mask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_EQ(mask[1], GL_FALSE);
    device.SetDepthState(device.CreateDepthState({0, kCompareLess}));
    GLboolean write = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &write);
    EXPECT_EQ(write, GL_FALSE);
    device.ResetCachedState();
}

TEST(RenderStateGLES, PerTargetBlendingSendsEachTargetsDifferences)
{
    GfxDeviceGLES& device = Device();
    GLWrapperGLES& gl = device.GL();
    if (!gl.gl.glBlendFuncSeparatei || !gl.gl.glColorMaski)
        GTEST_SKIP() << "the context has no per-target blending";
    RenderStateGLES& state = device.RenderState();
    RenderSurfaceGLES colors[2] = {DummySurface(true), DummySurface(true)};
    colors[0].flags = colors[1].flags = 0;
    RenderTargetSetup two = MakeRenderTargetSetup(&colors[0], nullptr);
    two.color[1] = &colors[1];
    two.colorCount = 2;
    TESSALY_COUNT_GL_CALLS(gl, glBlendFuncSeparatei);
    TESSALY_COUNT_GL_CALLS(gl, glColorMaski);
    TESSALY_COUNT_GL_CALLS(gl, glBlendEquationSeparatei);

    BlendStateDesc desc = AlphaBlend();
    desc.targets[1] = desc.targets[0];
    desc.flags = kBlendPerTarget;
    state.SetBlendState(state.CreateBlendState(desc), two);
    // Switching to per-target blending sends every target in full.
    EXPECT_EQ(glBlendFuncSeparateiCounter.calls, 2);
    EXPECT_EQ(glColorMaskiCounter.calls, 2);
    EXPECT_EQ(glBlendEquationSeparateiCounter.calls, 2);

    desc.targets[1].destinationColor = kFactorDstColor;
    desc.targets[1].writeMask = 0x8;
    state.SetBlendState(state.CreateBlendState(desc), two);
    EXPECT_EQ(glBlendFuncSeparateiCounter.calls, 3);
    EXPECT_EQ(std::get<0>(glBlendFuncSeparateiCounter.last), 1u);
    EXPECT_EQ(glColorMaskiCounter.calls, 3);
    EXPECT_EQ(glBlendEquationSeparateiCounter.calls, 2);
    GLint destination = 0;
    glGetIntegeri_v(GL_BLEND_DST_RGB, 1, &destination);
    EXPECT_EQ(destination, GL_DST_COLOR);
    EXPECT_TRUE(gl.CheckGLError("per-target blending", __FILE__, __LINE__));
    device.ResetCachedState();
}

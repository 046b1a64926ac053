#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Platform/iOS/GLES/EAGLContext.h"
#include "Runtime/GfxDevice/GfxDeviceEventSink.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/DataBufferGLES.h"
#include "Runtime/GfxDevice/opengles/DataBufferPoolGLES.h"
#include "Runtime/GfxDevice/opengles/FramebufferManagerGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/tests/GLCallCounter.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
TEST(GLESDeviceCreation, TheRendererAndShellAPIChooseTheRequestedLevel)
{
    struct Case
    {
        GfxDeviceRenderer renderer;
        TessalyRenderingAPI shellAPI;
        GfxDeviceLevelGL level;
    } const cases[] = {
        {kGfxRendererOpenGLES20, kRenderingAPIOpenGLES2, kGLESLevelES20},
        {kGfxRendererOpenGLES3x, kRenderingAPIOpenGLES3, kGLESLevelES30},
        {kGfxRendererOpenGLES3x, kRenderingAPIOpenGLES2, kGLESLevelES20},
        {kGfxRendererOpenGLES3x, kRenderingAPIMetal, kGLESLevelES31},
        {kGfxRendererOpenGLES3x, TessalyRenderingAPI(5), kGLESLevelES31AEP},
        {kGfxRendererOpenGLES3x, TessalyRenderingAPI(6), kGLESLevelES31AEP},
        {kGfxRendererOpenGLES3x, TessalyRenderingAPI(1), kGLESLevelES31AEP},
        {kGfxRendererOpenGLES3x, kRenderingAPINone, kGLESLevelES31AEP},
        {kGfxRendererOpenGLCore, kRenderingAPIOpenGLES3, kGLESLevelMax},
        {kGfxRendererMetal, kRenderingAPIMetal, kGLESLevelNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RequestedGLESLevel(c.renderer, c.shellAPI), c.level) << c.renderer << " " << c.shellAPI;
}

TEST(GLESDeviceCreation, TheStartUpLineNamesTheVersionAndTheClampedLevel)
{
    GraphicsCapsGLES gles;
    gles.level = kGLESLevelES30;
    gles.majorVersion = 3;
    gles.minorVersion = 0;
    EXPECT_EQ(GLESDeviceCreationLine(gles, 1), "OPENGL LOG: Creating OpenGL ES 3.0 graphics device ; Context level  "
                                               "<OpenGL ES 3.0> ; Context handle 1\n");
    gles.isClamped = true;
    EXPECT_EQ(GLESDeviceCreationLine(gles, 1), "OPENGL LOG: Creating OpenGL ES 3.0 graphics device ; Context level  "
                                               "<OpenGL ES 3.0 (no extensions)> ; Context handle 1\n");
    gles.level = kGLESLevelNone;
    gles.isClamped = false;
    EXPECT_EQ(GLESDeviceCreationLine(gles, 7),
              "OPENGL LOG: Creating OpenGL 3.0 graphics device ; Context level  <OpenGL> ; Context handle 7\n");
    gles.level = kGLESLevelES20;
    gles.majorVersion = 2;
    EXPECT_EQ(GLESDeviceCreationLine(gles, 1), "OPENGL LOG: Creating OpenGL ES 2.0 graphics device ; Context level  "
                                               "<OpenGL ES 2.0> ; Context handle 1\n");
}

// The shell asks for OpenGL ES 3, which requests ES 3.0; Mesa's context offers more, and the line carries the
// version Mesa reports.
TEST(GLESDeviceCreation, OnMesaTheDeviceRunsAtTheRequestedLevelWithMesasVersion)
{
    glestest::EnsureGLESDevice();
    EXPECT_EQ(GetGraphicsCapsGLES().level, kGLESLevelES30);
    GLint major = 0;
    GLint minor = 0;
    GetGLESDevice()->GL().gl.glGetIntegerv(GL_MAJOR_VERSION, &major);
    GetGLESDevice()->GL().gl.glGetIntegerv(GL_MINOR_VERSION, &minor);
    const std::string line = GLESDeviceCreationLine(GetGraphicsCapsGLES(), 1);
    EXPECT_NE(line.find("Creating OpenGL ES " + std::to_string(major) + "." + std::to_string(minor) + " graphics"),
              std::string::npos)
        << line;
    EXPECT_NE(line.find("Context level  <OpenGL ES 3.0> ;"), std::string::npos) << line;
}

TEST(GLESDeviceCreation, WithoutAContextCreationFailsAndLeavesTheRunningDeviceIntact)
{
    glestest::EnsureGLESDevice();
    DataBufferPoolGLES* pool = &DataBufferPoolGLES::Get();
    static const GLESPlatformTable kNoContext = {[] { return false; }, [] {}, [] { return false; }};
    RegisterGLESPlatformTable(&kNoContext);
    EXPECT_EQ(CreateGLESDevice(kGfxRendererOpenGLES3x), nullptr);
    RegisterGLESPlatformTable(&glestest::PlatformTable());

    EXPECT_EQ(DataBufferPoolGLES::Current(), pool);
    DataBufferGLES* buffer = pool->AcquireBuffer(64, kBufferConstant, true);
    ASSERT_NE(buffer, nullptr);
    EXPECT_NE(buffer->Name(), 0u);
    buffer->Release();
}

TEST(GLESDeviceSlots, SubmitsGoThroughTheWrapperAndFormatsFollowTheCapabilities)
{
    glestest::EnsureGLESDevice();
    GfxDeviceGLES& device = *GetGLESDevice();
    GLWrapperGLES& wrapper = device.GL();
    {
        TESSALY_COUNT_GL_CALLS(wrapper, glFlush);
        TESSALY_COUNT_GL_CALLS(wrapper, glFinish);
        device.FlushRendering();
        device.FinishRendering();
        EXPECT_EQ(glFlushCounter.calls, 1);
        EXPECT_EQ(glFinishCounter.calls, 1);
    }

    GraphicsCaps& caps = *GraphicsCapsInstance();
    EXPECT_EQ(device.ResolveDefaultColorFormat(), GetGraphicsCapsGLES().defaultColorFormat);
    const bool halfFloat = caps.supportsRenderTextureFormat[2];
    caps.supportsRenderTextureFormat[2] = true;
    EXPECT_EQ(device.ResolveDefaultHDRFormat(), 2);
    caps.supportsRenderTextureFormat[2] = false;
    EXPECT_EQ(device.ResolveDefaultHDRFormat(), GetGraphicsCapsGLES().defaultColorFormat);
    caps.supportsRenderTextureFormat[2] = halfFloat;
}

TEST(GLESDeviceSlots, PluginEventsReportLeftErrorsAndForgetTheCachedState)
{
    glestest::EnsureGLESDevice();
    GfxDeviceGLES& device = *GetGLESDevice();
    GLWrapperGLES& wrapper = device.GL();
    LogCapture log;
    wrapper.gl.glEnable(0xFFFF); // an invalid enum, left for the check to find
    device.BeforeNativePluginEvent();
    EXPECT_TRUE(log.Contains("OPENGL NATIVE PLUG-IN ERROR: "));
    EXPECT_EQ(wrapper.gl.glGetError(), GLenum(GL_NO_ERROR));

    wrapper.Enable(kGLCapBlend);
    {
        TESSALY_COUNT_GL_CALLS(wrapper, glEnable);
        wrapper.Enable(kGLCapBlend);
        EXPECT_EQ(glEnableCounter.calls, 0);
        device.AfterNativePluginEvent();
        glEnableCounter.calls = 0; // the reset sends its own defaults
        wrapper.Enable(kGLCapBlend);
        EXPECT_EQ(glEnableCounter.calls, 1);
    }
    wrapper.Disable(kGLCapBlend);
}

TEST(GLESDeviceSlots, ABlendBarrierIsSentOnlyWithoutCoherentAdvancedBlending)
{
    glestest::EnsureGLESDevice();
    GfxDeviceGLES& device = *GetGLESDevice();
    GLWrapperGLES& wrapper = device.GL();
    ASSERT_NE(wrapper.gl.glBlendBarrier, nullptr);
    GraphicsCaps& caps = *GraphicsCapsInstance();
    const GraphicsCaps saved = caps;
    TESSALY_COUNT_GL_CALLS(wrapper, glBlendBarrier);
    struct Case
    {
        bool advanced, coherent;
        int calls;
    } const cases[] = {{false, false, 0}, {true, true, 0}, {true, false, 1}};
    for (const Case& c : cases)
    {
        caps.hasAdvancedBlend = c.advanced;
        caps.hasAdvancedBlendCoherent = c.coherent;
        glBlendBarrierCounter.calls = 0;
        device.BlendBarrier();
        EXPECT_EQ(glBlendBarrierCounter.calls, c.calls) << c.advanced << c.coherent;
    }
    caps.hasAdvancedBlend = saved.hasAdvancedBlend;
    caps.hasAdvancedBlendCoherent = saved.hasAdvancedBlendCoherent;
}
std::vector<std::string>& DeviceEvents()
{
    static std::vector<std::string> s_Events;
    return s_Events;
}

void RecordDeviceEvent(void* device, int32_t renderer, GraphicsDeviceEventType event)
{
    DeviceEvents().push_back(std::string(device ? "device " : "null ") + std::to_string(renderer) + " " +
                             std::to_string(int(event)));
}

// The device announces its start and its end, without an API object; a device that does not start
// announces neither. In a process of its own, since the device ends.
TEST(GLESDeviceLifetime, StartAndEndAreAnnouncedWithTheRenderer)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = []
    {
        RegisterGfxDeviceEventSink(&RecordDeviceEvent);
        glestest::EnsureGLESDevice();
        static const GLESPlatformTable kNoContext = {[] { return false; }, [] {}, [] { return false; }};
        RegisterGLESPlatformTable(&kNoContext);
        const bool failed = CreateGLESDevice(kGfxRendererOpenGLES3x) == nullptr;
        RegisterGLESPlatformTable(&glestest::PlatformTable());
        DestroyGfxDevice();
        const bool heard = DeviceEvents() == std::vector<std::string>{"null 11 0", "null 11 1"};
        for (const std::string& event : DeviceEvents())
            std::fprintf(stderr, "heard %s\n", event.c_str());
        std::exit(failed && heard ? 0 : 1);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

// A thread that binds the device takes its context and draws with it; unbinding flushes and leaves the
// thread without a context, so that another thread can take the device again.
TEST(GLESDeviceSlots, TheDeviceMovesToTheThreadThatBindsIt)
{
    glestest::EnsureGLESDevice();
    GfxDeviceGLES& device = *GetGLESDevice();
    const glestest::Target& target = glestest::MainTarget();
    device.SetRenderTargetsWithSelectors(SingleTargetSetup(target.color, target.depth, kLoadActionLoad));
    device.UnbindDeviceFromCallingThread();
    EXPECT_EQ(ios::EAGLContext::CurrentContext(), nullptr);

    bool hadNoContext = false, tookTheContext = false, leftNoContext = false;
    int flushes = 0;
    std::thread worker(
        [&]
        {
            hadNoContext = ios::EAGLContext::CurrentContext() == nullptr;
            device.BindDeviceToCallingThread();
            tookTheContext = ios::EAGLContext::CurrentContext() == glestest::Context();
            const float magenta[4] = {1.0f, 0.0f, 1.0f, 1.0f};
            device.ClearTarget(kClearColor, magenta, 1.0f, 0);
            TESSALY_COUNT_GL_CALLS(device.GL(), glFlush);
            device.UnbindDeviceFromCallingThread();
            flushes = glFlushCounter.calls;
            leftNoContext = ios::EAGLContext::CurrentContext() == nullptr;
        });
    worker.join();
    EXPECT_TRUE(hadNoContext);
    EXPECT_TRUE(tookTheContext);
    EXPECT_EQ(flushes, 1);
    EXPECT_TRUE(leftNoContext);

    device.BindDeviceToCallingThread();
    ASSERT_EQ(ios::EAGLContext::CurrentContext(), glestest::Context());
    uint8_t pixel[4] = {};
    ASSERT_TRUE(device.ReadbackPixels(3, 3, 1, 1, pixel));
    EXPECT_EQ(std::vector<uint8_t>(pixel, pixel + 4), (std::vector<uint8_t>{255, 0, 255, 255}));
}
GLenum s_SelectedDrawBuffer = 0;

// Per-eye back buffers and antialiased lines are desktop GL's: at the ES levels nothing reaches GL (which
// would refuse it). On a desktop context the eye's back buffer is selected while the target is the
// default framebuffer; a framebuffer object has no back buffers.
TEST(GLESDeviceSlots, StereoTargetsAndLineSmoothingReachOnlyDesktopContexts)
{
    glestest::EnsureGLESDevice();
    GfxDeviceGLES& device = *GetGLESDevice();
    GLWrapperGLES& wrapper = device.GL();
    ASSERT_FALSE(GetGraphicsCapsGLES().isDesktop);
    {
        TESSALY_COUNT_GL_CALLS(wrapper, glDrawBuffers);
        TESSALY_COUNT_GL_CALLS(wrapper, glEnable);
        device.SetStereoTarget(kStereoscopicEyeRight);
        device.SetLineSmoothing(true);
        EXPECT_EQ(glDrawBuffersCounter.calls, 0);
        EXPECT_EQ(glEnableCounter.calls, 0);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }

    GetGraphicsCapsGLES().isDesktop = true;
    const auto realDrawBuffer = wrapper.gl.glDrawBuffer;
    wrapper.gl.glDrawBuffer = [](GLenum buffer) { s_SelectedDrawBuffer = buffer; };
    device.ActivateTargets(device.Framebuffers()->DefaultBinding());
    constexpr GLenum kBackLeft = 0x0402;
    constexpr GLenum kBackRight = 0x0403;
    device.SetStereoTarget(kStereoscopicEyeRight);
    EXPECT_EQ(s_SelectedDrawBuffer, kBackRight);
    device.SetStereoTarget(kStereoscopicEyeLeft);
    EXPECT_EQ(s_SelectedDrawBuffer, kBackLeft);
    s_SelectedDrawBuffer = 0;
    const glestest::Target& target = glestest::MainTarget();
    device.SetRenderTargetsWithSelectors(SingleTargetSetup(target.color, target.depth, kLoadActionLoad));
    device.SetStereoTarget(kStereoscopicEyeRight);
    EXPECT_EQ(s_SelectedDrawBuffer, 0u);
    {
        TESSALY_COUNT_GL_CALLS(wrapper, glEnable);
        TESSALY_COUNT_GL_CALLS(wrapper, glDisable);
        device.SetLineSmoothing(true);
        device.SetLineSmoothing(false);
        EXPECT_EQ(glEnableCounter.calls, 1);
        constexpr GLenum kLineSmooth = 0x0B20;
        EXPECT_EQ(std::get<0>(glEnableCounter.last), kLineSmooth);
        EXPECT_EQ(glDisableCounter.calls, 1);
    }
    wrapper.gl.glDrawBuffer = realDrawBuffer;
    GetGraphicsCapsGLES().isDesktop = false;
    // Mesa's ES context refused the line capability.
    while (glGetError() != GL_NO_ERROR)
    {
    }
}
} // namespace

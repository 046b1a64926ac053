#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <thread>

#include "Classes/Display/DisplayConnection.h"
#include "Classes/Display/DisplayManager.h"
#include "Classes/Display/GLESContextGlue.h"
#include "Classes/Display/tests/DisplayTestSupport.h"
#include "Platform/iOS/GLES/EAGLContext.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/TextureBlitterGLES.h"

using namespace displaytest;

namespace
{
class GLESContextGlue : public testing::Test
{
protected:
    void SetUp() override { EnsureDisplayStack(); }
    void TearDown() override
    {
        MakeGLESContextCurrent();
        MainDisplay().recreateSurface(Params());
    }
};

struct ClearResult
{
    bool current = false;
    ios::EAGLContext* context = nullptr;
    RGBA pixel{0, 0, 0, 0};
};

// Takes the main context on the calling thread, clears a framebuffer of its own to (0.25, 0.5, 0.75, 1),
// reads the pixel back and leaves the thread without a context.
ClearResult ClearOnCallingThread()
{
    ClearResult result;
    result.current = MakeGLESContextCurrent();
    result.context = GetCurrentGLESContext().get();
    if (!result.current)
        return result;
    GLuint renderbuffer = 0;
    GLuint framebuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1, 1);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    glViewport(0, 0, 1, 1);
    glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &result.pixel);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &renderbuffer);
    ClearCurrentGLESContext();
    return result;
}
} // namespace

// EGL refuses a context that is current on another thread, so the worker gets the main context only once
// the main thread has cleared its own.
TEST_F(GLESContextGlue, TheMainContextMovesToAnotherThreadOnlyAfterTheHolderClearsIt)
{
    ios::EAGLContext* main = MainDisplayGLESContext();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(MakeGLESContextCurrent());
    EXPECT_EQ(GetCurrentGLESContext().get(), main);

    ClearResult refused;
    std::thread([&] { refused = ClearOnCallingThread(); }).join();
    EXPECT_FALSE(refused.current);
    EXPECT_EQ(refused.context, nullptr);

    ClearCurrentGLESContext();
    EXPECT_EQ(GetCurrentGLESContext(), nullptr);
    ClearResult taken;
    std::thread([&] { taken = ClearOnCallingThread(); }).join();
    EXPECT_TRUE(taken.current);
    EXPECT_EQ(taken.context, main);
    EXPECT_EQ(taken.pixel.r, ChannelByte(0.25f));
    EXPECT_EQ(taken.pixel.g, ChannelByte(0.5f));
    EXPECT_EQ(taken.pixel.b, ChannelByte(0.75f));
    EXPECT_EQ(taken.pixel.a, 255);

    // The worker cleared its context in turn, so the main thread takes it back.
    EXPECT_TRUE(MakeGLESContextCurrent());
    EXPECT_EQ(GetCurrentGLESContext().get(), main);
}

// A rendering smaller than the system surface reaches it through the device's copy program.
TEST_F(GLESContextGlue, AReleasedBackbufferBlitLosesItsProgramAndTheNextCopyBuildsItAgain)
{
    ASSERT_TRUE(MakeGLESContextCurrent());
    MainDisplay().recreateSurface(Params(0, 40, 60));
    CreateBackbufferBlit();
    GfxDeviceGLES& device = *GetGLESDevice();
    GLint linked = GL_FALSE;
    glGetProgramiv(SharedTextureBlitter(device).Program(), GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);

    // Each frame's colour differs from the last, so only a copy made after the release shows it.
    const float colors[2][4] = {{1.0f, 0.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}};
    for (const float* color : colors)
    {
        const GLuint program = SharedTextureBlitter(device).Program();
        ASSERT_NE(program, 0u);
        ReleaseBackbufferBlit();
        EXPECT_EQ(glIsProgram(program), GL_FALSE);
        RenderClearFrame(color);
        DisplayManager::Instance().present();
        const ios::PresentedFrame frame = MainPresentedFrame();
        ASSERT_EQ(frame.width, kSystemWidth);
        for (int x : {1, kSystemWidth / 2, kSystemWidth - 2})
        {
            const RGBA pixel = PixelAt(frame, x, kSystemHeight / 2);
            EXPECT_EQ(pixel.r, ChannelByte(color[0])) << x;
            EXPECT_EQ(pixel.g, ChannelByte(color[1])) << x;
            EXPECT_EQ(pixel.b, ChannelByte(color[2])) << x;
        }
    }
}

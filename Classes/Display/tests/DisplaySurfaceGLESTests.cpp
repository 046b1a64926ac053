#include <gtest/gtest.h>

#include <GLES3/gl3.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Display/DisplayConnection.h"
#include "Classes/Display/DisplayManager.h"
#include "Classes/Display/DisplaySurfaceGLES.h"
#include "Classes/Display/tests/DisplayTestSupport.h"
#include "Platform/iOS/GLES/EAGLContext.h"
#include "Platform/iOS/GLES/EAGLLayer.h"
#include "Platform/iOS/GLES/GLObjects.h"
#include "Platform/iOS/UIKit/Screen.h"
#include "Runtime/Core/Services/CommandLineService.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GfxDevice/DisplayEntryPoints.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/LowerResBlitTexture.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/ScreenManagerIPhone.h"
#include "Runtime/Scenes/ScreenshotCapture.h"

using namespace displaytest;

namespace
{
class DisplaySurfaceGLES : public testing::Test
{
protected:
    void SetUp() override { EnsureDisplayStack(); }
    void TearDown() override
    {
        // Leave the main display as the other tests expect it: system size, no multisampling.
        InitRenderingGLESForAPI(kRenderingAPIOpenGLES3);
        MainDisplay().recreateSurface(Params());
    }

    // Clears the engine's target, presents every display and answers the main display's frame.
    ios::PresentedFrame ClearAndPresent(const float color[4])
    {
        RenderClearFrame(color);
        DisplayManager::Instance().present();
        return MainPresentedFrame();
    }

    static void ExpectUniform(const ios::PresentedFrame& frame, const float color[4])
    {
        ASSERT_EQ(frame.width, kSystemWidth);
        ASSERT_EQ(frame.height, kSystemHeight);
        for (int y : {0, frame.height / 2, frame.height - 1})
        {
            for (int x : {0, frame.width / 2, frame.width - 1})
            {
                const RGBA pixel = PixelAt(frame, x, y);
                EXPECT_NEAR(pixel.r, ChannelByte(color[0]), 1) << x << "," << y;
                EXPECT_NEAR(pixel.g, ChannelByte(color[1]), 1) << x << "," << y;
                EXPECT_NEAR(pixel.b, ChannelByte(color[2]), 1) << x << "," << y;
                EXPECT_NEAR(pixel.a, ChannelByte(color[3]), 1) << x << "," << y;
            }
        }
    }
};

// Answers "no-extensions" and nothing else.
class NoExtensionsCommandLine : public CommandLineService
{
public:
    bool HasOption(const char* name) const override { return std::string(name) == "no-extensions"; }
    EngineString FirstOptionValue(const char*) const override { return EngineString(); }
};
} // namespace

TEST_F(DisplaySurfaceGLES, AtSystemSizeTheEngineDrawsIntoTheSystemFramebufferAndThePresentShowsTheClearColour)
{
    MainDisplay().recreateSurface(Params());
    const TessalyDisplaySurfaceGLES& s = MainSurface();
    EXPECT_NE(s.systemFB, 0u);
    EXPECT_EQ(s.targetFB, 0u);
    EXPECT_EQ(s.msaaFB, 0u);
    EXPECT_EQ(s.systemColorBuffer, nullptr);
    EXPECT_EQ(s.systemWidth, static_cast<uint32_t>(kSystemWidth));
    EXPECT_EQ(s.targetHeight, static_cast<uint32_t>(kSystemHeight));
    EXPECT_EQ(s.depthFormat, 0x88F0u);

    const float color[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    ExpectUniform(ClearAndPresent(color), color);
}

TEST_F(DisplaySurfaceGLES, MultisampledSurfacesResolveIntoWhatIsPresented)
{
    struct Case
    {
        int renderW, renderH;
        bool hasTarget;
    };
    for (const Case& c : {Case{-1, -1, false}, Case{40, 60, true}})
    {
        SCOPED_TRACE(c.renderW);
        MainDisplay().recreateSurface(Params(4, c.renderW, c.renderH));
        const TessalyDisplaySurfaceGLES& s = MainSurface();
        EXPECT_EQ(s.msaaSamples, 4);
        EXPECT_NE(s.msaaFB, 0u);
        EXPECT_EQ(s.targetFB != 0, c.hasTarget);
        // The copy source is the resolved texture only when the resolve has a texture to go to.
        EXPECT_EQ(s.resolvedColorBuffer != nullptr, c.hasTarget);
        EXPECT_EQ(s.engineColorBuffer->samples, 4);

        const float color[4] = {0.0f, 1.0f, 0.0f, 1.0f};
        ExpectUniform(ClearAndPresent(color), color);
    }
}

TEST_F(DisplaySurfaceGLES, WithoutTheExtensionsOnOpenGLES2TheSurfaceFallsBackToSingleSampledUnpackedDepth)
{
    NoExtensionsCommandLine noExtensions;
    SetCommandLineService(&noExtensions);
    InitRenderingGLESForAPI(kRenderingAPIOpenGLES2);
    SetCommandLineService(nullptr);
    EXPECT_FALSE(GLESDisplayCaps().multisampling);
    EXPECT_FALSE(GLESDisplayCaps().discard);
    EXPECT_FALSE(GLESDisplayCaps().packedDepthStencil);

    // A display set up from scratch under these capabilities.
    auto external = std::make_shared<ios::Screen>(ios::Size{24.0, 16.0}, 1.0);
    ios::Screen::Connect(external);
    DisplayConnection* display = DisplayManager::Instance().display(external.get());
    DisplayManagerActivateDisplay(display);
    display->recreateSurface(Params(4));
    const TessalyDisplaySurfaceGLES& s = *display->surfaceGLES();
    EXPECT_EQ(s.msaaSamples, 0);
    EXPECT_EQ(s.msaaFB, 0u);
    EXPECT_EQ(s.depthFormat, 0x81A6u);

    MakeCurrentEAGLContext(s.context);
    EngineRecreateGLESSurface(s.engineColorBuffer, s.engineDepthBuffer);
    const float color[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    GfxDeviceInstance()->ClearTarget(kClearColor | kClearDepth, color, 1.0f, 0);
    DisplayManager::Instance().present();
    const ios::PresentedFrame frame = s.layer->CopyPresentedFrame();
    ASSERT_EQ(frame.width, 24);
    ASSERT_EQ(frame.height, 16);
    EXPECT_EQ(PixelAt(frame, 0, 0).r, 255);
    EXPECT_EQ(PixelAt(frame, 23, 15).g, 0);
    ios::Screen::Disconnect(external);
}

TEST_F(DisplaySurfaceGLES, RebuildingWithUnchangedParametersCreatesNoGLObjects)
{
    for (const RenderingSurfaceParams& params : {Params(), Params(4), Params(0, 40, 30), Params(4, 40, 30, 1)})
    {
        SCOPED_TRACE(params.msaaSampleCount * 1000 + params.renderW);
        MainDisplay().recreateSurface(params);
        const float color[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        ClearAndPresent(color);
        const TessalyDisplaySurfaceGLES before = MainSurface();
        const uint64_t created = ios::GLObjectsCreated();

        MainDisplay().recreateSurface(params);
        ClearAndPresent(color);

        EXPECT_EQ(ios::GLObjectsCreated(), created);
        const TessalyDisplaySurfaceGLES& after = MainSurface();
        EXPECT_EQ(after.systemFB, before.systemFB);
        EXPECT_EQ(after.engineColorBuffer, before.engineColorBuffer);
        EXPECT_EQ(after.engineDepthBuffer, before.engineDepthBuffer);
    }
    // The counter does see a rebuild that has work to do.
    const uint64_t created = ios::GLObjectsCreated();
    MainDisplay().recreateSurface(Params(0, 20, 30));
    EXPECT_GT(ios::GLObjectsCreated(), created);
}

// The thread that binds the device gets the main display's context, whatever it had before.
TEST_F(DisplaySurfaceGLES, BindingTheDeviceGivesTheThreadTheMainDisplaysContext)
{
    MainDisplay().recreateSurface(Params());
    ios::EAGLContext* main = MainSurface().context;
    ASSERT_NE(main, nullptr);
    GfxDevice* device = GfxDeviceInstance();
    device->UnbindDeviceFromCallingThread();
    ios::EAGLContext* bound = nullptr;
    std::thread(
        [&]
        {
            device->BindDeviceToCallingThread();
            bound = ios::EAGLContext::CurrentContext().get();
            device->UnbindDeviceFromCallingThread();
        })
        .join();
    EXPECT_EQ(bound, main);
    device->BindDeviceToCallingThread();
    EXPECT_EQ(ios::EAGLContext::CurrentContext().get(), main);
}

TEST_F(DisplaySurfaceGLES, ASmallerRenderingSizeIsScaledIntoThePresentedFrame)
{
    MainDisplay().recreateSurface(Params(0, 40, 60));
    const TessalyDisplaySurfaceGLES& s = MainSurface();
    ASSERT_NE(s.targetFB, 0u);
    EXPECT_EQ(s.targetWidth, 40u);
    EXPECT_EQ(s.systemWidth, static_cast<uint32_t>(kSystemWidth));
    ASSERT_NE(s.systemColorBuffer, nullptr);

    // Left half of the rendering red, right half green.
    const float green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    RenderClearFrame(green);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 20, 60);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    DisplayManager::Instance().present();

    const ios::PresentedFrame frame = MainPresentedFrame();
    ASSERT_EQ(frame.width, kSystemWidth);
    ASSERT_EQ(frame.height, kSystemHeight);
    // The split at rendering column 20 lands at system column 40.
    for (int y : {2, 60, 117})
    {
        EXPECT_EQ(PixelAt(frame, 2, y).r, 255);
        EXPECT_EQ(PixelAt(frame, 37, y).r, 255);
        EXPECT_EQ(PixelAt(frame, 42, y).g, 255);
        EXPECT_EQ(PixelAt(frame, 77, y).g, 255);
        EXPECT_EQ(PixelAt(frame, 77, y).r, 0);
    }

    // The copy sampled the rendering through the screen's blit texture.
    const LowerResBlitTexture& blit = *GetScreenManager().GetLowerResBlitTexture();
    EXPECT_EQ(blit.GetWidth(), 40);
    EXPECT_EQ(blit.GetHeight(), 60);
    float texelX = 0, texelY = 0;
    blit.GetTexelSize(&texelX, &texelY);
    EXPECT_FLOAT_EQ(texelX, 1.0f / 40.0f);
    EXPECT_FLOAT_EQ(texelY, 1.0f / 60.0f);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(GfxDeviceInstance()->GetNativeTexturePointer(blit.GetDeviceTextureId())),
              uintptr_t(s.targetColorTexture));
}

TEST_F(DisplaySurfaceGLES, AQueuedScreenshotIsTakenFromTheRenderedFrameAtPresentWhenTheSurfaceAllowsIt)
{
    // The player has its screen and its file system by then.
    const bool ownsScreen = ScreenManagerInstancePtr() == nullptr;
    if (ownsScreen)
        InitScreenManager(CreateScreenManagerIPhone());
    const bool ownsFiles = FileSystemRootInstance() == nullptr;
    if (ownsFiles)
        CreateFileSystemRoot();
    const std::string path = testing::TempDir() + "tessaly-gles-shot.png";
    struct Case
    {
        int renderWidth;
        int renderHeight;
        int msaa;
    };
    // The system framebuffer, a rendering target of its own size, and a multisampled one, which is read
    // after its resolve.
    for (const Case& c : {Case{kSystemWidth, kSystemHeight, 0}, Case{40, 60, 0}, Case{40, 60, 4}})
    {
        SCOPED_TRACE(testing::Message() << c.renderWidth << " msaa " << c.msaa);
        MainDisplay().recreateSurface(c.renderWidth == kSystemWidth ? Params()
                                                                    : Params(c.msaa, c.renderWidth, c.renderHeight));
        SetScreenSizeFromSurface(c.renderWidth, c.renderHeight);
        std::remove(path.c_str());
        const float color[4] = {0.0f, 0.0f, 1.0f, 1.0f};

        MainSurface().allowScreenshot = 0;
        QueueScreenshot(path.c_str(), 1);
        ClearAndPresent(color);
        EXPECT_TRUE(HasPendingScreenshot()) << "a surface that does not allow it leaves the request";

        MainSurface().allowScreenshot = 1;
        ClearAndPresent(color);
        EXPECT_FALSE(HasPendingScreenshot());
        JoinScreenshotStoreThread();
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
        image.format = PNG_FORMAT_RGB;
        std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
        EXPECT_EQ(image.width, static_cast<png_uint_32>(c.renderWidth));
        EXPECT_EQ(image.height, static_cast<png_uint_32>(c.renderHeight));
        for (size_t at : {size_t{0}, rgb.size() / 2, rgb.size() - 3})
        {
            at -= at % 3;
            EXPECT_EQ(rgb[at], 0);
            EXPECT_EQ(rgb[at + 2], 255);
        }
    }
    std::remove(path.c_str());
    MainSurface().allowScreenshot = 0;
    SetScreenSizeFromSurface(0, 0);
    if (ownsScreen)
        ReleaseScreenManager();
    if (ownsFiles)
        DestroyFileSystemRoot();
}

TEST_F(DisplaySurfaceGLES, DisabledDepthLeavesAnEmptyEngineDepthSurfaceOfTheTargetSize)
{
    MainDisplay().recreateSurface(Params(0, 40, 30, 1));
    const TessalyDisplaySurfaceGLES& s = MainSurface();
    EXPECT_EQ(s.depthRB, 0u);
    ASSERT_NE(s.engineDepthBuffer, nullptr);
    EXPECT_EQ(s.engineDepthBuffer->flags & kSurfaceCreateNoStorage, kSurfaceCreateNoStorage);
    EXPECT_EQ(s.engineDepthBuffer->width, 40);
    EXPECT_EQ(s.engineDepthBuffer->height, 30);
}

TEST_F(DisplaySurfaceGLES, ReleasingTheSystemSurfaceKeepsTheDepthBufferOfARenderingTarget)
{
    MainDisplay().recreateSurface(Params(0, 40, 30));
    TessalyDisplaySurfaceGLES& s = MainSurface();
    const uint32_t depth = s.depthRB;
    ASSERT_NE(depth, 0u);
    ReleaseSystemSurfaceGLES(&s);
    EXPECT_EQ(s.systemFB, 0u);
    EXPECT_EQ(s.depthRB, depth);
    SetupSystemSurfaceGLES(&s);
    SetupEngineSurfacesGLES(&s);
}

TEST_F(DisplaySurfaceGLES, ARequestedResolutionIsAppliedAfterTheNextPresent)
{
    MainDisplay().recreateSurface(Params());
    const float color[4] = {0.0f, 0.0f, 0.0f, 1.0f};

    MainDisplay().requestRenderingResolution({40.0, 30.0});
    EXPECT_EQ(MainSurface().targetWidth, static_cast<uint32_t>(kSystemWidth));
    ClearAndPresent(color);
    EXPECT_EQ(MainSurface().targetWidth, 40u);
    EXPECT_EQ(MainSurface().targetHeight, 30u);
    EXPECT_EQ(MainSurface().systemWidth, static_cast<uint32_t>(kSystemWidth));
    EXPECT_EQ(MainDisplay().requestedRenderingSize().width, 40.0);
    EXPECT_EQ(MainDisplay().requestedRenderingSize().height, 30.0);

    // A present without a request rebuilds nothing.
    const uint64_t created = ios::GLObjectsCreated();
    ClearAndPresent(color);
    EXPECT_EQ(ios::GLObjectsCreated(), created);

    MainDisplay().requestRenderingResolution({0.0, -1.0});
    ClearAndPresent(color);
    EXPECT_EQ(MainSurface().targetWidth, static_cast<uint32_t>(kSystemWidth));
    EXPECT_EQ(MainSurface().targetHeight, static_cast<uint32_t>(kSystemHeight));
    EXPECT_EQ(MainSurface().targetFB, 0u);
}

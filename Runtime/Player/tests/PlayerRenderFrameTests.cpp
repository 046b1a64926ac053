#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/tests/NullGfxDevice.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/ScreenManagerIPhone.h"
#include "Runtime/Player/CommandLine.h"
#include "Runtime/Player/EngineEntryPoints.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Scenes/ScreenshotCapture.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
std::vector<std::string> s_Calls;
GfxPresentMode s_PresentMode = kPresentAtFrameEnd;
bool s_Valid = true;
GfxDeviceRenderer s_Renderer = kGfxRendererMetal;
bool s_MaintenanceAfterRender = true;
std::vector<std::string> s_Housekeeping;
constexpr int kScreenWidth = 8;
constexpr int kScreenHeight = 4;

// Records the frame calls the player makes, a screenshot's read-back among them; its present mode and
// validity are the test's. Like the OpenGL ES backend it leaves screenshots to the shell's present.
class RecordingDevice : public NullGfxDevice
{
public:
    explicit RecordingDevice(GfxDeviceRenderer renderer) : NullGfxDevice(renderer)
    {
        GraphicsCapsInstance()->capturesScreenshotBeforePresent = renderer != kGfxRendererMetal;
    }
    bool IsValidState() override { return s_Valid; }
    bool HandleInvalidState() override
    {
        s_Calls.emplace_back("HandleInvalidState");
        return false;
    }
    void BeginFrame() override
    {
        s_Calls.emplace_back("BeginFrame");
        m_InsideFrame = true;
    }
    void EndFrame() override
    {
        s_Calls.emplace_back("EndFrame");
        m_InsideFrame = false;
    }
    void PresentFrame() override { s_Calls.emplace_back("Present"); }
    void FlushRendering() override { s_Calls.emplace_back("Flush"); }
    void FinishRendering() override { s_Calls.emplace_back("Finish"); }
    void EndAllGeometryJobs() override { s_Housekeeping.emplace_back("EndJobs"); }
    bool DoesFrameMaintenanceAfterRender() const override { return s_MaintenanceAfterRender; }
    void SyncAsyncWork() override { s_Housekeeping.emplace_back("Sync"); }
    void AdvanceDynamicBufferFrame(int32_t frame) override
    {
        s_Housekeeping.emplace_back("Advance " + std::to_string(frame));
    }
    GfxPresentMode GetPresentMode() const override { return s_PresentMode; }
    bool ReadbackPixels(int, int, int width, int height, uint8_t* rgba) override
    {
        s_Calls.emplace_back("Screenshots");
        std::fill(rgba, rgba + static_cast<size_t>(width) * height * 4, uint8_t{200});
        return true;
    }
};

uint32_t BigEndianAt(const std::string& bytes, size_t offset)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; i++)
        value = (value << 8) | static_cast<uint8_t>(bytes[offset + i]);
    return value;
}

// The player's registered frame over a recording device that stands in as the main device.
class PlayerRenderFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Saved = GetPlayerLoopStepTable();
        GetPlayerLoopStepTable() = PlayerLoopStepTable();
        RegisterPlayerLoopSteps();
        SetPlayerLoopStep(kBeginFrameTimeSlot, nullptr); // no time manager in these frames
        for (GfxDeviceRenderer renderer : {kGfxRendererMetal, kGfxRendererOpenGLES3x})
            RegisterGfxDeviceFactory(renderer,
                                     [](GfxDeviceRenderer r) -> GfxDevice* { return new RecordingDevice(r); });
        s_PresentMode = kPresentAtFrameEnd;
        s_Valid = true;
        s_Renderer = kGfxRendererMetal;
        s_MaintenanceAfterRender = true;
        s_Housekeeping.clear();
        // The player's screen, at a size of the test's that is no change in the test's frames.
        m_OwnsScreen = ScreenManagerInstancePtr() == nullptr;
        if (m_OwnsScreen)
            InitScreenManager(CreateScreenManagerIPhone());
        m_SavedWidth = GetScreenManager().GetWidth();
        m_SavedHeight = GetScreenManager().GetHeight();
        SetScreenSizeFromSurface(kScreenWidth, kScreenHeight);
        GetScreenManager().Update();
        SetScreenChanged(false);
        SetFrameRenderedNotPresented(false);
        s_Calls.clear();
    }

    void TearDown() override
    {
        DestroyGfxDevice();
        RegisterGfxDeviceFactory(kGfxRendererMetal, nullptr);
        RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x, nullptr);
        SelectRenderingAPIForTest(kRenderingAPINone);
        GraphicsCapsInstance()->capturesScreenshotBeforePresent = false;
        QueueScreenshot(nullptr, 0);
        JoinScreenshotStoreThread();
        std::remove(m_ShotPath.c_str());
        SetScreenSizeFromSurface(m_SavedWidth, m_SavedHeight);
        if (m_OwnsScreen)
            ReleaseScreenManager();
        else
            GetScreenManager().Update();
        GetPlayerLoopStepTable() = m_Saved;
        SetBatchMode(false);
        SetFrameRenderingEnabled(true);
    }

    void CreateDevice()
    {
        SelectRenderingAPIForTest(s_Renderer == kGfxRendererMetal ? kRenderingAPIMetal : kRenderingAPIOpenGLES3);
        ASSERT_NE(CreateGfxDevice(0), nullptr);
    }
    // A frame with a screenshot asked for before it.
    void FrameWithScreenshot(bool batchMode)
    {
        QueueScreenshot(m_ShotPath.c_str(), 1);
        EnginePlayerLoopFrame(batchMode);
    }

    std::string m_ShotPath = testing::TempDir() + "tessaly-frame-shot.png";
    bool m_OwnsScreen = false;
    int m_SavedWidth = 0;
    int m_SavedHeight = 0;
    PlayerLoopStepTable m_Saved;
};

// The present step waits for the device to finish the frame before it presents it.
TEST_F(PlayerRenderFrameTest, FrameEndModePresentsEveryFrameAtTheEnd)
{
    CreateDevice();
    FrameWithScreenshot(false);
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"BeginFrame", "Screenshots", "Finish", "EndFrame", "Present"}));
    EXPECT_FALSE(IsFrameRenderedNotPresented());
}

// Each frame moves the dynamic buffer to a new frame number once: after rendering when the device does its
// housekeeping then (without syncing its async work), else in the loop's maintenance step.
TEST_F(PlayerRenderFrameTest, EachFrameAdvancesTheDynamicBufferOnceWhereTheDeviceWantsIt)
{
    for (bool afterRender : {true, false})
    {
        s_MaintenanceAfterRender = afterRender;
        CreateDevice();
        s_Housekeeping.clear();
        const uint32_t first = DynamicVBO::NextMainFrame() + 1;
        EnginePlayerLoopFrame(false);
        EnginePlayerLoopFrame(false);
        const std::vector<std::string> expected =
            afterRender ? std::vector<std::string>{"EndJobs", "Advance " + std::to_string(first), "EndJobs",
                                                   "Advance " + std::to_string(first + 1)}
                        : std::vector<std::string>{"Sync", "Advance " + std::to_string(first),     "EndJobs",
                                                   "Sync", "Advance " + std::to_string(first + 1), "EndJobs"};
        EXPECT_EQ(s_Housekeeping, expected) << afterRender;
        DestroyGfxDevice();
    }
}

TEST_F(PlayerRenderFrameTest, AScreenshotQueuedBeforeAFrameIsWrittenAsAPictureOfTheScreen)
{
    CreateDevice();
    std::remove(m_ShotPath.c_str());
    FrameWithScreenshot(false);
    EXPECT_FALSE(HasPendingScreenshot());
    JoinScreenshotStoreThread();
    std::ifstream file(m_ShotPath, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    EXPECT_EQ(BigEndianAt(bytes, 16), static_cast<uint32_t>(kScreenWidth));
    EXPECT_EQ(BigEndianAt(bytes, 20), static_cast<uint32_t>(kScreenHeight));
}

TEST_F(PlayerRenderFrameTest, EarlyModePresentsThePendingFrameEarlyAndOnlyScreenChangesAtTheEnd)
{
    s_PresentMode = kPresentEarly;
    s_Renderer = kGfxRendererOpenGLES3x;
    CreateDevice();
    FrameWithScreenshot(false); // renders; nothing pending yet, no screen change; the shell takes the screenshot
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"BeginFrame", "Finish"}));
    EXPECT_TRUE(IsFrameRenderedNotPresented());

    s_Calls.clear();
    SetScreenChanged(true);
    EnginePlayerLoopFrame(false); // the pending frame goes out first; the screen change presents again
    EXPECT_EQ(s_Calls,
              (std::vector<std::string>{"EndFrame", "Present", "BeginFrame", "Finish", "EndFrame", "Present"}));
    EXPECT_FALSE(IsScreenChanged());
}

TEST_F(PlayerRenderFrameTest, BatchModeRendersAndPresentsNothing)
{
    CreateDevice();
    SetFrameRenderedNotPresented(true);
    FrameWithScreenshot(true);
    EXPECT_TRUE(s_Calls.empty());
}

TEST_F(PlayerRenderFrameTest, ALostDeviceSkipsTheFrameWithAWarningEachFrame)
{
    CreateDevice();
    s_Valid = false;
    SetFrameRenderedNotPresented(true);
    LogCapture log;
    FrameWithScreenshot(false);
    FrameWithScreenshot(false);
    EXPECT_EQ(log.Count("Skipped rendering frame because GfxDevice is in invalid state (device lost)"), 2);
    EXPECT_TRUE(IsFrameRenderedNotPresented());
    EXPECT_EQ(s_Calls,
              (std::vector<std::string>{"HandleInvalidState", "Screenshots", "HandleInvalidState", "Screenshots"}));
}
} // namespace

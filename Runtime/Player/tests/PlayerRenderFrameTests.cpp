#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Player/CommandLine.h"
#include "Runtime/Player/EngineEntryPoints.h"
#include "Runtime/Player/ModuleServices/TextureService.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/tests/NullGfxDevice.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
std::vector<std::string> s_Calls;
GfxPresentMode s_PresentMode = kPresentAtFrameEnd;
bool s_Valid = true;
GfxDeviceRenderer s_Renderer = kGfxRendererMetal;

// Records the frame calls the player makes; its present mode and validity are the test's.
class RecordingDevice : public NullGfxDevice
{
public:
    explicit RecordingDevice(GfxDeviceRenderer renderer) : NullGfxDevice(renderer) {}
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
    GfxPresentMode GetPresentMode() const override { return s_PresentMode; }
};

class RecordingScreenshots : public TextureService
{
public:
    bool HasProceduralMaterials() override { return false; }
    void UpdateProceduralMaterialQueue() override {}
    void UpdateTextures() override {}
    void CaptureQueuedScreenshots() override { s_Calls.emplace_back("Screenshots"); }
};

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
        RegisterSelectedRenderingAPIQuery([] { return s_Renderer == kGfxRendererMetal ? 4 : 3; });
        for (GfxDeviceRenderer renderer : {kGfxRendererMetal, kGfxRendererOpenGLES3x})
            RegisterGfxDeviceFactory(renderer,
                                     [](GfxDeviceRenderer r) -> GfxDevice* { return new RecordingDevice(r); });
        s_PresentMode = kPresentAtFrameEnd;
        s_Valid = true;
        s_Renderer = kGfxRendererMetal;
        SetTextureService(&m_Screenshots);
        SetScreenChanged(false);
        SetFrameRenderedNotPresented(false);
        s_Calls.clear();
    }

    void TearDown() override
    {
        DestroyGfxDevice();
        RegisterGfxDeviceFactory(kGfxRendererMetal, nullptr);
        RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x, nullptr);
        RegisterSelectedRenderingAPIQuery([] { return EngineSelectedRenderingAPI(); });
        SetTextureService(nullptr);
        GetPlayerLoopStepTable() = m_Saved;
        SetBatchMode(false);
        SetFrameRenderingEnabled(true);
    }

    void CreateDevice() { ASSERT_NE(CreateGfxDevice(0), nullptr); }

    RecordingScreenshots m_Screenshots;
    PlayerLoopStepTable m_Saved;
};

TEST_F(PlayerRenderFrameTest, FrameEndModePresentsEveryFrameAtTheEnd)
{
    CreateDevice();
    EnginePlayerLoopFrame(false);
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"BeginFrame", "Screenshots", "EndFrame", "Present"}));
    EXPECT_FALSE(IsFrameRenderedNotPresented());
}

TEST_F(PlayerRenderFrameTest, EarlyModePresentsThePendingFrameEarlyAndOnlyScreenChangesAtTheEnd)
{
    s_PresentMode = kPresentEarly;
    s_Renderer = kGfxRendererOpenGLES3x;
    CreateDevice();
    EnginePlayerLoopFrame(false); // renders; nothing pending yet, no screen change
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"BeginFrame"}));
    EXPECT_TRUE(IsFrameRenderedNotPresented());

    s_Calls.clear();
    SetScreenChanged(true);
    EnginePlayerLoopFrame(false); // the pending frame goes out first; the screen change presents again
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"EndFrame", "Present", "BeginFrame", "EndFrame", "Present"}));
    EXPECT_FALSE(IsScreenChanged());
}

TEST_F(PlayerRenderFrameTest, BatchModeRendersAndPresentsNothing)
{
    CreateDevice();
    SetFrameRenderedNotPresented(true);
    EnginePlayerLoopFrame(true);
    EXPECT_TRUE(s_Calls.empty());
}

TEST_F(PlayerRenderFrameTest, ALostDeviceSkipsTheFrameWithAWarningEachFrame)
{
    CreateDevice();
    s_Valid = false;
    SetFrameRenderedNotPresented(true);
    LogCapture log;
    EnginePlayerLoopFrame(false);
    EnginePlayerLoopFrame(false);
    EXPECT_EQ(log.Count("Skipped rendering frame because GfxDevice is in invalid state (device lost)"), 2);
    EXPECT_TRUE(IsFrameRenderedNotPresented());
    EXPECT_EQ(s_Calls,
              (std::vector<std::string>{"HandleInvalidState", "Screenshots", "HandleInvalidState", "Screenshots"}));
}
} // namespace

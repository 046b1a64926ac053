#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GfxDevice/BlitTextureService.h"
#include "Runtime/Graphics/LowerResBlitTexture.h"
#include "Runtime/Graphics/ScreenLoopSteps.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/tests/TextureUploadRecorder.h"

namespace
{
// A 1024x768 full-screen display at 60 Hz that records what the base asks of the platform.
class RecordingScreen : public ScreenManager
{
public:
    int GetWidth() const override { return 1024; }
    int GetHeight() const override { return 768; }
    bool IsFullScreen() const override { return true; }
    Resolution GetCurrentResolution() const override { return {1024, 768, 60}; }
    bool SetResolutionImmediate(int width, int height, bool fullscreen, int refreshRate) override
    {
        applied.push_back(std::to_string(width) + "x" + std::to_string(height) + (fullscreen ? " full " : " window ") +
                          std::to_string(refreshRate));
        return true;
    }
    bool CanControlCursor() const override { return controlsCursor; }
    void SetShowCursor(bool show) override { shown.push_back(show); }
    int GetCursorLockState() const override { return lockState; }
    void SetCursorLockState(int state) override { lockState = state; }

    std::vector<std::string> applied;
    std::vector<bool> shown;
    int lockState = 0;
    bool controlsCursor = true;
};

class ScreenManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        screen = new RecordingScreen;
        InitScreenManager(screen);
    }
    void TearDown() override { ReleaseScreenManager(); }

    RecordingScreen* screen = nullptr;
};

TEST_F(ScreenManagerTest, RequestsAreCompletedFromTheCurrentStateAppliedOnceAndCleared)
{
    EXPECT_FALSE(screen->ApplyRequestedResolution()) << "no request";
    EXPECT_TRUE(screen->applied.empty());

    const struct
    {
        int width, height, fullscreen, refreshRate;
        const char* applied;
    } cases[] = {
        {800, -1, -1, -1, "800x768 full 60"},
        {-1, 600, 0, -1, "1024x600 window 60"},
        {-1, -1, 1, 30, "1024x768 full 30"},
        {640, 480, 2, 75, "640x480 window 75"},
    };
    for (const auto& c : cases)
    {
        screen->applied.clear();
        screen->RequestResolution(c.width, c.height, c.fullscreen, c.refreshRate);
        EXPECT_TRUE(screen->ApplyRequestedResolution()) << c.applied;
        ASSERT_EQ(screen->applied.size(), 1u) << c.applied;
        EXPECT_EQ(screen->applied[0], c.applied);
        EXPECT_EQ(screen->GetRequestedWidth(), -1);
        EXPECT_FALSE(screen->ApplyRequestedResolution()) << c.applied;
    }

    // The current resolution asked for again, with what is already requested kept.
    screen->applied.clear();
    screen->RequestResolution(-1, 500, -1, -1);
    screen->RequestCurrentResolution();
    EXPECT_EQ(screen->GetRequestedFullscreen(), 1);
    EXPECT_TRUE(ScreenManagerUpdate()) << "the frame's screen step applies requests";
    EXPECT_EQ(screen->applied, std::vector<std::string>{"1024x500 full 60"});
}

TEST_F(ScreenManagerTest, TheCursorShowsUnlessLockedWhereverThePointerIs)
{
    for (bool inside : {true, false})
    {
        screen->SetCursorInsideWindow(inside);
        EXPECT_EQ(screen->GetCursorInsideWindow(), inside);
    }
    screen->lockState = ScreenManager::kCursorLocked;
    screen->SetCursorInsideWindow(true);
    screen->lockState = 2;
    screen->SetCursorInsideWindow(true);
    screen->controlsCursor = false;
    screen->SetCursorInsideWindow(true);
    EXPECT_EQ(screen->shown, (std::vector<bool>{true, true, false, true, false}));

    screen->lockState = ScreenManager::kCursorLocked;
    screen->SetCursorLockAllowed(true);
    EXPECT_EQ(screen->lockState, ScreenManager::kCursorLocked);
    screen->SetCursorLockAllowed(false);
    EXPECT_EQ(screen->lockState, 0);
    EXPECT_FALSE(screen->GetCursorLockAllowed());
}

TEST_F(ScreenManagerTest, PlayerSettingsChooseTheDefaultAndTheAllowedOrientations)
{
    const ScreenOrientation expected[] = {kPortrait, kPortraitUpsideDown, kLandscapeRight, kLandscapeLeft};
    for (int index = 0; index < 4; ++index)
    {
        ApplyPlayerSettingsDefaultOrientation(index);
        EXPECT_EQ(screen->GetRequestedOrientationField(), expected[index]) << index;
    }
    screen->RequestOrientation(kScreenOrientationUnknown);
    ApplyPlayerSettingsDefaultOrientation(4);
    EXPECT_EQ(screen->GetRequestedOrientationField(), kScreenOrientationUnknown);

    ApplyPlayerSettingsAutorotation(false, false, true, false);
    EXPECT_EQ(screen->GetAutorotationMask(), uint32_t(ScreenManager::kAutorotateLandscapeRight));
    EXPECT_TRUE(screen->GetIsOrientationEnabled(kLandscapeRight));
    ApplyPlayerSettingsAutorotation(true, true, false, true);
    EXPECT_EQ(screen->GetAutorotationMask(), 7u);

    // The base's current orientation is its own, apart from the request.
    EXPECT_EQ(screen->GetScreenOrientation(), kPortrait);
    screen->SetScreenOrientation(kLandscapeLeft);
    EXPECT_EQ(screen->GetScreenOrientation(), kLandscapeLeft);
    EXPECT_EQ(screen->GetRequestedOrientationField(), kScreenOrientationUnknown);
}

TEST_F(ScreenManagerTest, TheBlitTextureIsMadeOnceHiddenAndGoesWithTheManager)
{
    const ScopedTextureUploadRecorder device;
    LowerResBlitTexture* texture = screen->GetLowerResBlitTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(screen->GetLowerResBlitTexture(), texture);
    EXPECT_EQ(texture->GetHideFlags(), 61u);
    EXPECT_EQ(texture->GetTypeRecord(), &Texture::s_TypeRecord);
    EXPECT_NE(texture->GetDeviceTextureId(), 0u);
    const int32_t id = texture->GetInstanceID();
    const TextureID textureID = texture->GetDeviceTextureId();
    ReleaseScreenManager();
    EXPECT_EQ(InstanceIDToObjectThreadSafe(id, 0), nullptr);
    EXPECT_EQ(TextureUploadRecorder::Get().calls.back(), "Unnative " + std::to_string(textureID));
}

// The shell's copy into the system surface samples the blit texture, attached to each frame's source.
TEST_F(ScreenManagerTest, TheCopyToTheSystemSurfaceSamplesTheBlitTextureAttachedToTheSource)
{
    const ScopedTextureUploadRecorder device;
    BlitTextureService* service = GetBlitTextureService();
    ASSERT_NE(service, nullptr);
    RenderSurfaceBase source{};
    source.textureId = 9;
    source.width = 320;
    source.height = 180;
    GfxDevice& gfx = *GfxDeviceInstance();
    const TextureID sampled = service->AttachBlitSource(gfx, source, gfx.GetNativeTexturePointer(9));
    LowerResBlitTexture* texture = screen->GetLowerResBlitTexture();
    EXPECT_EQ(sampled, texture->GetDeviceTextureId());
    EXPECT_EQ(texture->GetWidth(), 320);
    EXPECT_EQ(texture->GetHeight(), 180);
    EXPECT_EQ(TextureUploadRecorder::Get().calls.back(), "Native " + std::to_string(sampled) + " 1009 2");

    ReleaseScreenManager();
    EXPECT_EQ(service->AttachBlitSource(gfx, source, gfx.GetNativeTexturePointer(9)), 0u) << "no screen manager";
    InitScreenManager(screen = new RecordingScreen);
}
} // namespace

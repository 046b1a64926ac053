#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "Classes/Services/AVKitVideoPlayback.h"
#include "Classes/Services/CVTextureCache.h"
#include "Classes/Services/MPVideoPlayback.h"
#include "Classes/Services/VideoPlayer.h"
#include "Classes/Services/WebViewController.h"
#include "Platform/iOS/RunLoop.h"
#include "Platform/iOS/Services/MediaAsset.h"

// Without a video decoder or a web engine the players and the overlay fail the way the system reports
// a resource it cannot open: through their error paths, never silently.
namespace
{
// Pausing the engine saves the player preferences and the services write to the system log: both go to
// a folder of the test run's own.
class PreferencesFolder : public testing::Environment
{
public:
    void SetUp() override
    {
        char folder[] = "/tmp/tessaly-services-config-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(folder));
        m_Folder = folder;
        setenv("XDG_CONFIG_HOME", folder, 1);
        setenv("XDG_STATE_HOME", folder, 1);
    }
    void TearDown() override { std::system(("rm -rf '" + m_Folder + "'").c_str()); }

private:
    std::string m_Folder;
};

testing::Environment* const s_PreferencesFolder = testing::AddGlobalTestEnvironment(new PreferencesFolder);

void Pump()
{
    for (int turn = 0; turn < 16 && ios::RunLoop::Main().RunPendingCalls() > 0; turn++)
    {
    }
}

class RecordingVideoDelegate : public VideoPlayerDelegate
{
public:
    void OnPlayerReady() override { ready++; }
    void OnPlayerError(const ios::MediaError* error) override
    {
        errors++;
        if (error != nullptr)
            reason = error->localizedFailureReason;
    }
    int ready = 0;
    int errors = 0;
    std::string reason;
};

TEST(VideoPlayer, AMovieThatCannotBeDecodedEndsAtTheErrorCallbackWithItsReason)
{
    RecordingVideoDelegate delegate;
    VideoPlayer player;
    player.SetDelegate(&delegate);
    EXPECT_FALSE(player.LoadVideo("no url at all"));
    Pump();
    EXPECT_EQ(0, delegate.errors);

    testing::internal::CaptureStdout();
    ASSERT_TRUE(player.LoadVideo("file:///movies/intro.mp4"));
    EXPECT_EQ(0, delegate.errors);
    Pump();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(1, delegate.errors);
    EXPECT_EQ(0, delegate.ready);
    EXPECT_EQ("This machine has no video decoder.", delegate.reason);
    EXPECT_EQ("[prepareAsset]Error: Cannot Open\nThis machine has no video decoder.\n", printed);

    EXPECT_FALSE(player.ReadyToPlay());
    EXPECT_EQ(0.0, player.DurationSeconds());
    EXPECT_FALSE(player.PlayToTexture());
    EXPECT_FALSE(player.SetAudioVolume(0.5f));
    EXPECT_EQ(0, player.CurFrameTexture());
}

TEST(VideoPlayer, AspectFillReplacesAspectFitOnlyWhenTheRatiosAgreeToThePixel)
{
    struct Case
    {
        VideoPlayer::Size video;
        VideoPlayer::Size screen;
        bool fill;
    };
    const Case cases[] = {
        {{1280, 720}, {1920, 1080}, true}, {{1280, 720}, {1334, 750}, true},  {{1280, 720}, {1024, 768}, false},
        {{640, 480}, {1024, 768}, true},   {{640, 480}, {1920, 1080}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.fill, CheckScalingModeAspectFill(c.video, c.screen)) << c.video.width << "x" << c.video.height;
}

TEST(AVKitVideoPlayback, FinishesWhenTheMovieCannotPlay)
{
    std::shared_ptr<AVKitVideoPlayback> playback =
        AVKitVideoPlayback::InitAndPlay("file:///movies/intro.mp4", true, false);
    EXPECT_EQ(playback.get(), AVKitVideoPlayback::Current());
    EXPECT_FALSE(playback->IsFinished());
    testing::internal::CaptureStdout();
    Pump();
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("[prepareAsset]Error: Cannot Open"));
    EXPECT_TRUE(playback->IsFinished());
    EXPECT_EQ(nullptr, AVKitVideoPlayback::Current());
}

TEST(MPVideoPlayback, FinishesWhenNoMoviePlayerCanBeMade)
{
    std::shared_ptr<MPVideoPlayback> playback = MPVideoPlayback::InitAndPlay("file:///movies/intro.mp4", 0, 1, true);
    EXPECT_EQ(playback.get(), MPVideoPlayback::Current());
    EXPECT_FALSE(playback->IsFinished());
    Pump();
    EXPECT_TRUE(playback->IsFinished());
    EXPECT_EQ(nullptr, MPVideoPlayback::Current());
}

TEST(WebViewController, APageThatCannotBeShownShowsTheRedErrorPage)
{
    WebViewController controller;
    EXPECT_EQ(16, controller.WebViewFrame().y);
    EXPECT_EQ(432, controller.WebViewFrame().height);
    EXPECT_EQ(448, controller.CloseButtonFrame().y);
    EXPECT_EQ(320, controller.CloseButtonFrame().width);
    EXPECT_EQ("Close", controller.CloseButtonTitle());
    EXPECT_TRUE(controller.WebView().ScalesPageToFit());

    controller.Load("https://example.test/news");
    EXPECT_TRUE(controller.IsShown());
    EXPECT_EQ("", controller.WebView().ShownHTML());
    Pump();
    EXPECT_EQ(
        "<html><center><font size=+5 color='red'>An error occurred:<br>This machine has no web engine to show the "
        "page.</font></center></html>",
        controller.WebView().ShownHTML());

    controller.Action();
    EXPECT_FALSE(controller.IsShown());
}

struct RecordingWebViewDelegate : ios::WebViewDelegate
{
    void WebViewDidFailLoadWithError(ios::WebView&, const ios::MediaError&) override { failures++; }
    int failures = 0;
};

// The completion still runs on a later turn and must find the view gone. The bare view ends in storage
// that stays readable, so a completion that went on would find its delegate still named there.
TEST(WebViewController, ALoadEndingAfterTheOverlayIsGoneTellsNobody)
{
    {
        WebViewController controller;
        controller.Load("https://example.test/");
    }
    EXPECT_EQ(ios::RunLoop::Main().RunPendingCalls(), 1);

    RecordingWebViewDelegate delegate;
    alignas(ios::WebView) unsigned char storage[sizeof(ios::WebView)];
    ios::WebView* view = new (storage) ios::WebView();
    view->SetDelegate(&delegate);
    view->LoadRequest("https://example.test/");
    view->~WebView();
    EXPECT_EQ(ios::RunLoop::Main().RunPendingCalls(), 1);
    EXPECT_EQ(delegate.failures, 0);
}

TEST(CVTextureCache, CreationFailsWithTheUnsupportedStatusAndPixelBuffersAreStillMade)
{
    testing::internal::CaptureStdout();
    void* cache = CreateCVTextureCache();
    ios::PixelBuffer* buffer = nullptr;
    void* texture = CreateReadableTextureFromCVTextureCache(cache, 1, 1, &buffer);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(nullptr, cache);
    EXPECT_EQ(nullptr, texture);
    EXPECT_EQ(
        "Error at CVOpenGLESTextureCacheCreate: -6663\nError at CVOpenGLESTextureCacheCreateTextureFromImage: -6661\n",
        printed);
    ASSERT_NE(nullptr, buffer);
    EXPECT_EQ(1, buffer->width);
    EXPECT_EQ(4u, buffer->bytes.size());
    delete buffer;
}
} // namespace

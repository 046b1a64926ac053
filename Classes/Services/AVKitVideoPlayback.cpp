#include "Classes/Services/AVKitVideoPlayback.h"

#include "Platform/iOS/RunLoop.h"
#include "Runtime/Player/EngineEntryPoints.h"

namespace
{
std::shared_ptr<AVKitVideoPlayback> s_Current;
}

std::shared_ptr<AVKitVideoPlayback> AVKitVideoPlayback::InitAndPlay(const std::string& url, bool showControls,
                                                                    bool cancelOnTouch)
{
    auto playback = std::make_shared<AVKitVideoPlayback>();
    TessalyPause(1);
    playback->m_ShowControls = showControls;
    playback->m_CancelOnTouch = cancelOnTouch;
    s_Current = playback;
    std::weak_ptr<AVKitVideoPlayback> weak = playback;
    ios::RunLoop::Main().PerformOnNextTurn(
        [weak, url]
        {
            if (std::shared_ptr<AVKitVideoPlayback> self = weak.lock())
                self->ActuallyStartTheMovie(url);
        });
    return playback;
}

AVKitVideoPlayback* AVKitVideoPlayback::Current()
{
    return s_Current.get();
}

AVKitVideoPlayback::~AVKitVideoPlayback()
{
    Finish();
}

void AVKitVideoPlayback::ActuallyStartTheMovie(const std::string& url)
{
    if (m_Finished)
        return;
    m_VideoPlayer = std::make_unique<VideoPlayer>();
    m_VideoPlayer->SetDelegate(this);
    // Without an asset there is nothing that would ever finish the playback.
    if (!m_VideoPlayer->LoadVideo(url))
        Finish();
}

void AVKitVideoPlayback::OnPlayerReady()
{
    m_VideoPlayer->PlayVideoPlayer();
}

void AVKitVideoPlayback::OnPlayerDidFinishPlayingVideo()
{
    Finish();
}

void AVKitVideoPlayback::OnPlayerError(const ios::MediaError* /*error*/)
{
    Finish();
}

void AVKitVideoPlayback::HandleTouchEnded()
{
    if (m_CancelOnTouch)
        Finish();
}

void AVKitVideoPlayback::Finish()
{
    if (m_Finished)
        return;
    m_Finished = true;
    if (m_VideoPlayer)
    {
        m_VideoPlayer->UnloadPlayer();
        m_VideoPlayer->SetDelegate(nullptr);
    }
    // Keeps this object alive until the call returns.
    std::shared_ptr<AVKitVideoPlayback> self = s_Current.get() == this ? std::move(s_Current) : nullptr;
    if (EngineIsPaused())
        TessalyPause(0);
}

#include "Classes/Services/MPVideoPlayback.h"

#include "Platform/iOS/RunLoop.h"
#include "Runtime/Player/EngineEntryPoints.h"

namespace
{
std::shared_ptr<MPVideoPlayback> s_CurrentMoviePlayback;
}

std::shared_ptr<MPVideoPlayback> MPVideoPlayback::InitAndPlay(const std::string& url, int64_t controlMode,
                                                              int64_t scalingMode, bool cancelOnTouch)
{
    auto playback = std::make_shared<MPVideoPlayback>();
    TessalyPause(1);
    playback->m_ControlMode = controlMode;
    playback->m_ScalingMode = scalingMode;
    playback->m_CancelOnTouch = cancelOnTouch;
    s_CurrentMoviePlayback = playback;
    std::weak_ptr<MPVideoPlayback> weak = playback;
    ios::RunLoop::Main().PerformOnNextTurn(
        [weak, url]
        {
            if (std::shared_ptr<MPVideoPlayback> self = weak.lock())
                self->ActuallyStartTheMovie(url);
        });
    return playback;
}

MPVideoPlayback* MPVideoPlayback::Current()
{
    return s_CurrentMoviePlayback.get();
}

MPVideoPlayback::~MPVideoPlayback()
{
    Finish();
}

void MPVideoPlayback::ActuallyStartTheMovie(const std::string& url)
{
    if (m_Finished)
        return;
    m_MoviePlayer = ios::MoviePlayerController::InitWithContentURL(url);
    // Without a movie player no notification would ever finish the playback and the engine would
    // stay paused.
    if (!m_MoviePlayer)
        Finish();
}

void MPVideoPlayback::Finish()
{
    if (m_Finished)
        return;
    m_Finished = true;
    m_MoviePlayer.reset();
    std::shared_ptr<MPVideoPlayback> self =
        s_CurrentMoviePlayback.get() == this ? std::move(s_CurrentMoviePlayback) : nullptr;
    if (EngineIsPaused())
        TessalyPause(0);
}

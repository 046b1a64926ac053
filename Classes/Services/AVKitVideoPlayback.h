#pragma once
#include <memory>
#include <string>

#include "Classes/Services/VideoPlayer.h"

// A full-screen movie over a video player in the system's player view controller. The engine is
// paused from the start until the playback finishes by the movie's end, an error or a touch.
// Main thread only.
class AVKitVideoPlayback : public VideoPlayerDelegate
{
public:
    // Pauses the engine and starts the movie on the next turn of the main run loop; the new playback
    // becomes the current one.
    static std::shared_ptr<AVKitVideoPlayback> InitAndPlay(const std::string& url, bool showControls,
                                                           bool cancelOnTouch);
    static AVKitVideoPlayback* Current();

    ~AVKitVideoPlayback() override;

    void Finish();
    // The cancel-on-touch view's action.
    void HandleTouchEnded();

    void OnPlayerReady() override;
    void OnPlayerDidFinishPlayingVideo() override;
    void OnPlayerError(const ios::MediaError* error) override;

    bool IsFinished() const { return m_Finished; }

private:
    void ActuallyStartTheMovie(const std::string& url);

    std::unique_ptr<VideoPlayer> m_VideoPlayer;
    bool m_ShowControls = false;
    bool m_CancelOnTouch = false;
    bool m_Finished = false;
};

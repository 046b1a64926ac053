#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/iOS/Services/MediaAsset.h"

// A full-screen movie in the system's movie player. The engine is paused from the start until the
// playback finishes. Main thread only.
class MPVideoPlayback
{
public:
    // Pauses the engine and starts the movie on the next turn of the main run loop; the new playback
    // becomes the current one.
    static std::shared_ptr<MPVideoPlayback> InitAndPlay(const std::string& url, int64_t controlMode,
                                                        int64_t scalingMode, bool cancelOnTouch);
    static MPVideoPlayback* Current();

    ~MPVideoPlayback();

    void Finish();
    bool IsFinished() const { return m_Finished; }

private:
    void ActuallyStartTheMovie(const std::string& url);

    std::unique_ptr<ios::MoviePlayerController> m_MoviePlayer;
    int64_t m_ControlMode = 0;
    int64_t m_ScalingMode = 0;
    bool m_CancelOnTouch = false;
    bool m_Finished = false;
};

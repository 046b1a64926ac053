#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/iOS/Services/MediaAsset.h"

class VideoPlayerDelegate
{
public:
    virtual ~VideoPlayerDelegate() = default;
    virtual void OnPlayerReady() {}
    virtual void OnPlayerDidFinishPlayingVideo() {}
    // Null when the failure has no system error.
    virtual void OnPlayerError(const ios::MediaError* /*error*/) {}
};

// Plays a URL into a view or into a texture once its asset and item are ready. Every failure ends at
// the delegate's OnPlayerError. Main thread only.
class VideoPlayer
{
public:
    struct Size
    {
        double width = 0.0;
        double height = 0.0;
    };

    // Not owned; must outlive the player's loads.
    void SetDelegate(VideoPlayerDelegate* delegate) { m_Delegate = delegate; }
    VideoPlayerDelegate* Delegate() const { return m_Delegate; }

    // False when no asset can be made for the URL; otherwise the keys load and the player goes on.
    bool LoadVideo(const std::string& url);
    bool ReadyToPlay() const { return m_PlayerReady; }
    double DurationSeconds() const { return m_PlayerReady ? m_DurationSeconds : 0.0; }
    Size VideoSize() const { return m_VideoSize; }

    bool PlayVideoPlayer();
    bool PlayToTexture();
    // The frame texture for the player's time: 0 without a frame reader.
    intptr_t CurFrameTexture();
    bool SetAudioVolume(float volume);
    void UnloadPlayer();

    // Prints the failure and tells the delegate.
    void ReportError(const ios::MediaError& error, const char* category);
    void ReportErrorWithString(const char* text, const char* category);

private:
    void PrepareAsset(const std::vector<std::string>& keys);

    VideoPlayerDelegate* m_Delegate = nullptr;
    std::shared_ptr<ios::URLAsset> m_Asset;
    Size m_VideoSize;
    double m_DurationSeconds = 0.0;
    // Set once both the asset and its item are ready, which needs a video decoder.
    bool m_PlayerReady = false;
};

// Whether the video's aspect ratio equals the screen's to the pixel, so filling the screen crops
// nothing: then aspect fill replaces aspect fit.
bool CheckScalingModeAspectFill(VideoPlayer::Size videoSize, VideoPlayer::Size screenSize);

#include "Classes/Services/VideoPlayer.h"

#include <cmath>
#include <cstdio>

bool VideoPlayer::LoadVideo(const std::string& url)
{
    std::shared_ptr<ios::URLAsset> asset = ios::URLAsset::AssetWithURL(url);
    if (!asset)
        return false;
    m_Asset = asset;
    const std::vector<std::string> keys = {"tracks", "playable"};
    // The asset reports on the main thread; a player unloaded or given another asset meanwhile ignores it.
    std::weak_ptr<ios::URLAsset> loading = asset;
    asset->LoadValuesAsynchronouslyForKeys(keys,
                                           [this, loading, keys]
                                           {
                                               std::shared_ptr<ios::URLAsset> current = loading.lock();
                                               if (current && current == m_Asset)
                                                   PrepareAsset(keys);
                                           });
    return true;
}

void VideoPlayer::PrepareAsset(const std::vector<std::string>& keys)
{
    for (const std::string& key : keys)
    {
        ios::MediaError error;
        if (m_Asset->StatusOfValueForKey(key, &error) == ios::KeyValueStatus::kFailed)
        {
            ReportError(error, "prepareAsset");
            return;
        }
    }
    if (!m_Asset->IsPlayable())
        ReportErrorWithString("Item cannot be played", "prepareAsset");
}

bool VideoPlayer::PlayVideoPlayer()
{
    return m_PlayerReady;
}

bool VideoPlayer::PlayToTexture()
{
    return m_PlayerReady;
}

intptr_t VideoPlayer::CurFrameTexture()
{
    // Frames are read only from a prepared reader, which needs a playing item.
    return 0;
}

bool VideoPlayer::SetAudioVolume(float /*volume*/)
{
    return m_PlayerReady;
}

void VideoPlayer::UnloadPlayer()
{
    m_Asset.reset();
    m_VideoSize = Size();
    m_DurationSeconds = 0.0;
    m_PlayerReady = false;
}

void VideoPlayer::ReportError(const ios::MediaError& error, const char* category)
{
    std::printf("[%s]Error: %s\n", category, error.localizedDescription.c_str());
    std::printf("%s\n", error.localizedFailureReason.c_str());
    std::fflush(stdout);
    if (m_Delegate != nullptr)
        m_Delegate->OnPlayerError(&error);
}

void VideoPlayer::ReportErrorWithString(const char* text, const char* category)
{
    std::printf("[%s]Error: %s\n", category, text);
    std::fflush(stdout);
    if (m_Delegate != nullptr)
        m_Delegate->OnPlayerError(nullptr);
}

bool CheckScalingModeAspectFill(VideoPlayer::Size videoSize, VideoPlayer::Size screenSize)
{
    const double videoAspect = videoSize.width / videoSize.height;
    const double screenAspect = screenSize.width / screenSize.height;
    const float width = std::ceil(static_cast<float>((videoSize.width * videoAspect) / screenAspect));
    const float height = std::ceil(static_cast<float>((videoSize.height * videoAspect) / screenAspect));
    return videoSize.width == width && videoSize.height == height;
}

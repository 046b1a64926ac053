#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ios
{
struct MediaError
{
    int code = 0;
    std::string localizedDescription;
    std::string localizedFailureReason;
};

enum class KeyValueStatus
{
    kUnknown = 0,
    kLoading = 1,
    kLoaded = 2,
    kFailed = 3,
    kCancelled = 4,
};

// A timed media resource at a URL. This machine has no video decoder: the asset's keys load as failed
// with the error that says so, and it is never playable.
class URLAsset
{
public:
    // Null when the text is not a URL.
    static std::shared_ptr<URLAsset> AssetWithURL(const std::string& url);

    explicit URLAsset(std::string url) : m_URL(std::move(url)) {}

    // The completion runs on a later turn of the main run loop.
    void LoadValuesAsynchronouslyForKeys(const std::vector<std::string>& keys, std::function<void()> completion);
    KeyValueStatus StatusOfValueForKey(const std::string& key, MediaError* error) const;
    bool IsPlayable() const { return false; }
    const std::string& URL() const { return m_URL; }

    static constexpr int kErrorDecoderNotFound = -11833;

private:
    std::string m_URL;
    bool m_Loaded = false;
};

// The system's full-screen movie player. This machine has no video decoder, so none can be made for
// any content: the factory answers null.
class MoviePlayerController
{
public:
    static std::unique_ptr<MoviePlayerController> InitWithContentURL(const std::string& url);
};

// A pixel buffer in 32-bit BGRA.
struct PixelBuffer
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bytes;
};
} // namespace ios

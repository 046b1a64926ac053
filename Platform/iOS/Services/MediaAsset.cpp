#include "Platform/iOS/Services/MediaAsset.h"

#include "Platform/iOS/RunLoop.h"
#include "Platform/iOS/Services/URL.h"

namespace ios
{
std::shared_ptr<URLAsset> URLAsset::AssetWithURL(const std::string& url)
{
    if (!URL::Parse(url))
        return nullptr;
    return std::make_shared<URLAsset>(url);
}

void URLAsset::LoadValuesAsynchronouslyForKeys(const std::vector<std::string>& /*keys*/,
                                               std::function<void()> completion)
{
    m_Loaded = true;
    RunLoop::Main().PerformOnNextTurn(std::move(completion));
}

KeyValueStatus URLAsset::StatusOfValueForKey(const std::string& /*key*/, MediaError* error) const
{
    if (!m_Loaded)
        return KeyValueStatus::kUnknown;
    if (error != nullptr)
    {
        error->code = kErrorDecoderNotFound;
        error->localizedDescription = "Cannot Open";
        error->localizedFailureReason = "This machine has no video decoder.";
    }
    return KeyValueStatus::kFailed;
}
} // namespace ios

namespace ios
{
std::unique_ptr<MoviePlayerController> MoviePlayerController::InitWithContentURL(const std::string& /*url*/)
{
    return nullptr;
}
} // namespace ios

#include "Runtime/Pravix/ApplicationQueries.h"

#include <iterator>

namespace applicationqueriesdetail
{
constexpr int32_t kIPhonePlatform = 8;
constexpr int32_t kWebPlayerPlatforms[] = {3, 5};

// Indexed by the system-language number.
constexpr const char* kLanguageCodes[] = {
    "af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "fo", "fi",
    "fr", "de", "el", "he", "hu", "is", "id", "it", "ja", "ko", "lv", "lt", "no", "pl",
    "pt", "ro", "ru", "hr", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi",
};
} // namespace applicationqueriesdetail

int32_t RuntimePlatformCode()
{
    return applicationqueriesdetail::kIPhonePlatform;
}

bool IsWebPlayerPlatform(int32_t platformCode)
{
    for (int32_t webPlayer : applicationqueriesdetail::kWebPlayerPlatforms)
    {
        if (platformCode == webPlayer)
            return true;
    }
    return false;
}

int32_t OperatingSystemFamilyCode()
{
    return 0;
}

bool SensorCapabilityA()
{
    return true;
}

bool SensorCapabilityB()
{
    return true;
}

EngineString SystemLanguageCode(int32_t language)
{
    using namespace applicationqueriesdetail;
    if (language < 0 || language >= static_cast<int32_t>(std::size(kLanguageCodes)))
        return EngineString();
    return EngineString(kLanguageCodes[language]);
}

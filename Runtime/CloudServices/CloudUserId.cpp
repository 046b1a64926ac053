#include "Runtime/CloudServices/CloudUserId.h"

#include <cstdio>
#include <optional>
#include <random>

#include "Platform/iOS/UserDefaults.h"
#include "Runtime/CloudServices/AnalyticsValuesUserId.h"
#include "Runtime/CloudServices/TessalyConnectSettings.h"
#include "Runtime/Files/FileUtilities.h"

namespace TessalyEngine::CloudWebService
{
namespace
{
constexpr const char* kCloudUserIdKey = "tessaly.cloud_userid";
constexpr const char* kZeroId = "00000000000000000000000000000000";
} // namespace

EngineString GuidToString(const uint8_t bytes[16])
{
    char text[33];
    for (int word = 0; word < 4; word++)
    {
        const uint8_t* b = bytes + word * 4;
        const uint32_t value = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                               static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
        std::snprintf(text + word * 8, 9, "%08x", value);
    }
    return EngineString(text, 32);
}

EngineString GetCloudUserId(TessalyConnectSettings* settings, ios::UserDefaults& defaults,
                            const EngineString& cloudProjectId)
{
    EngineString scratch;
    EngineString& cache = settings != nullptr ? settings->m_CloudUserIdCache : scratch;
    if (!cache.empty())
        return cache;

    const std::optional<ios::DefaultsValue> stored = defaults.ValueForKey(kCloudUserIdKey);
    cache = stored && stored->IsString() ? stored->text.c_str() : "";
    if (!cache.empty() && cache != kZeroId)
        return cache;

    cache = ReadAnalyticsValuesUserId(GetPersistentDataPath().c_str(), cloudProjectId.c_str());
    if (!cache.empty())
    {
        defaults.SetString(kCloudUserIdKey, cache.c_str());
        return cache;
    }

    std::random_device device;
    uint8_t bytes[16];
    for (int i = 0; i < 16; i += 4)
    {
        const uint32_t word = device();
        for (int j = 0; j < 4; j++)
            bytes[i + j] = static_cast<uint8_t>(word >> (8 * j));
    }
    cache = GuidToString(bytes);
    defaults.SetString(kCloudUserIdKey, cache.c_str());
    defaults.Synchronize();
    return cache;
}
} // namespace TessalyEngine::CloudWebService

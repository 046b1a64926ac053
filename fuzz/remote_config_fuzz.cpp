// Reads a downloaded remote configuration as the connect client does: the "connect", "analytics"
// and "prefs" readers get it (no background worker runs, so the managed side is not told), and the
// same text is read as stored persistent values. Whatever the text, the events endpoints stay
// absolute http or https addresses, the retry delays a non-empty list of at most 20 non-zero entries,
// and the resume timeout non-zero.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Runtime/CloudServices/AnalyticsConfig.h"
#include "Runtime/CloudServices/ConnectConfig.h"
#include "Runtime/CloudServices/PersistentValues.h"
#include "Runtime/CloudServices/RemoteConfigRegistry.h"
#include "Runtime/CloudServices/RemoteSettingsStore.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/StringComparison.h"
#include "fuzz/FuzzLog.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetCurrentThreadAsMain();
    InitializeMemory();
    fuzzlog::DropEngineLog();
    return 0;
}

namespace
{
bool IsHttpAddress(const EngineString& text)
{
    return StartsWithIgnoreCase(text.c_str(), "http://") || StartsWithIgnoreCase(text.c_str(), "https://");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace TessalyEngine::CloudWebService;
    const std::string text(reinterpret_cast<const char*>(data), size);

    RemoteConfigRegistry* registry = RemoteConfigRegistry::Create();
    ConnectConfigBinding connect;
    AnalyticsConfig analytics;
    RemoteSettingsStore settings;
    connect.Register(*registry);
    analytics.Register(*registry);
    settings.Register(registry);
    registry->Dispatch(text.c_str());
    connect.Unregister(*registry);
    analytics.Unregister(*registry);
    settings.Unregister(registry);
    registry->Release();

    const ConnectConfig& config = connect.config;
    if (!IsHttpAddress(config.eventsEndpoint) || !IsHttpAddress(config.secondEventsEndpoint))
        std::abort();
    const std::vector<int32_t>& retries = config.session.dispatchRetrySeconds;
    if (retries.empty() || retries.size() > SessionConfig::kMaxDispatchRetries)
        std::abort();
    for (int32_t retry : retries)
    {
        if (retry == 0)
            std::abort();
    }
    if (config.session.resumeTimeoutSeconds == 0)
        std::abort();

    PersistentValues values;
    values.FromJsonText(text.c_str());
    PersistentValues again;
    const EngineString written = values.ToJsonText();
    again.FromJsonText(written.c_str());
    if (again.ToJsonText() != written)
        std::abort();
    return 0;
}

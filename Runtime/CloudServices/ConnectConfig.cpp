#include "Runtime/CloudServices/ConnectConfig.h"

#include <algorithm>

#include "Runtime/CloudServices/RemoteConfigRegistry.h"
#include "Runtime/Core/Utilities/StringComparison.h"
#include "Runtime/Serialize/Json/JsonReadTransfer.h"

namespace TessalyEngine::CloudWebService
{
namespace
{
const char kConnectSection[] = "connect";

// The events go wherever this points, so a configuration may only name an absolute http or https
// address with a host.
bool IsAbsoluteHttpUrl(const EngineString& text)
{
    size_t hostStart = 0;
    if (StartsWithIgnoreCase(text.c_str(), "http://"))
        hostStart = 7;
    else if (StartsWithIgnoreCase(text.c_str(), "https://"))
        hostStart = 8;
    else
        return false;
    if (hostStart >= text.size() || text[hostStart] == '/')
        return false;
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

void ReadEndpoint(JsonReadTransfer& reader, EngineString& endpoint, const char* name)
{
    EngineString text = endpoint;
    reader.Transfer(text, name);
    if (IsAbsoluteHttpUrl(text))
        endpoint = text;
}
} // namespace

void GroupingConfig::Transfer(JsonReadTransfer& reader)
{
    reader.Transfer(maxNumInQueue, "max_num_in_queue");
    reader.Transfer(maxNumInGroup, "max_num_in_group");
    reader.Transfer(minWaitNumInGroup, "min_wait_num_in_group");
    reader.Transfer(maxTimeoutSeconds, "max_timeout_in_sec");
    reader.Transfer(archivedSessionExpirySeconds, "archived_session_expiry_time_in_sec");
    reader.Transfer(maxContinuousRequest, "max_continuous_request");
    reader.Transfer(maxContinuousRequestTimeoutSeconds, "max_continuous_request_timeout_in_sec");
}

void SessionConfig::SetDispatchRetries(const std::vector<int32_t>& retries)
{
    std::vector<int32_t> kept;
    for (size_t i = 0; i < retries.size() && i < kMaxDispatchRetries; i++)
    {
        if (retries[i] != 0)
            kept.push_back(retries[i]);
    }
    if (!kept.empty())
        dispatchRetrySeconds = std::move(kept);
}

void SessionConfig::Transfer(JsonReadTransfer& reader)
{
    int32_t resumeTimeout = 0;
    reader.Transfer(resumeTimeout, "resume_timeout_in_sec");
    if (resumeTimeout != 0)
        resumeTimeoutSeconds = resumeTimeout;

    // Only an array is a list of delays; anything else leaves them as they are.
    const JsonReadTransfer::Value* retriesNode = reader.GetValueForKey("dispatch_retry_in_sec");
    if (retriesNode != nullptr && retriesNode->IsArray())
    {
        std::vector<int32_t> retries;
        reader.Transfer(retries, "dispatch_retry_in_sec");
        SetDispatchRetries(retries);
    }

    reader.Transfer(grouping, "grouping");
}

void ConnectConfig::Read(void* config, const char*, JsonReadTransfer& reader)
{
    reader.Transfer(*static_cast<ConnectConfig*>(config), kConnectSection);
}

void ConnectConfig::Transfer(JsonReadTransfer& reader)
{
    reader.Transfer(enabled, "enabled");
    ReadEndpoint(reader, eventsEndpoint, "events_end_point");
    ReadEndpoint(reader, secondEventsEndpoint, "events_new_end_point");
    reader.Transfer(protocolVersion, "protocol_version");
    reader.Transfer(appRunningEventTimeoutSeconds, "app_running_event_timeout_in_sec");
    reader.Transfer(session, "session");
}

void ConnectConfigBinding::Register(RemoteConfigRegistry& registry)
{
    if (registered)
        return;
    registry.GetSectionCallbacks(kConnectSection).Register(nullptr, &ConnectConfig::Read, &config);
    registered = true;
}

void ConnectConfigBinding::Unregister(RemoteConfigRegistry& registry)
{
    if (!registered)
        return;
    registry.GetSectionCallbacks(kConnectSection).Unregister(&ConnectConfig::Read, &config);
    registered = false;
}
} // namespace TessalyEngine::CloudWebService

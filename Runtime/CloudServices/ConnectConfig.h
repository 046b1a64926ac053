#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Containers/EngineString.h"

class JsonReadTransfer;

namespace TessalyEngine::CloudWebService
{
class RemoteConfigRegistry;

// How the open session is grouped into blocks and paced when it is sent.
struct GroupingConfig
{
    uint32_t maxNumInQueue = 300;
    uint32_t maxNumInGroup = 30;
    uint32_t minWaitNumInGroup = 1;
    uint32_t maxTimeoutSeconds = 300;
    uint32_t archivedSessionExpirySeconds = 2592000;
    uint32_t maxContinuousRequest = 20;
    uint32_t maxContinuousRequestTimeoutSeconds = 60;

    static const char* GetTypeString() { return "GroupingConfig"; }
    void Transfer(JsonReadTransfer& reader);
};

struct SessionConfig
{
    static constexpr size_t kMaxDispatchRetries = 20;

    int32_t resumeTimeoutSeconds = 1800;
    std::vector<int32_t> dispatchRetrySeconds{1, 2, 30, 60, 120, 300};
    GroupingConfig grouping;

    // At most the first 20 entries, zeros dropped; a list with nothing left keeps the delays.
    void SetDispatchRetries(const std::vector<int32_t>& retries);

    static const char* GetTypeString() { return "SessionConfig"; }
    void Transfer(JsonReadTransfer& reader);
};

// The "connect" section of the remote configuration.
struct ConnectConfig
{
    bool enabled = true;
    EngineString eventsEndpoint{"https://events.cloud.tessaly.net/v1/events"};
    EngineString secondEventsEndpoint{"https://events-next.cloud.tessaly.net/v1/events"};
    // Not read from the configuration: it is where the configuration comes from.
    EngineString configEndpoint{"https://config.cloud.tessaly.net"};
    // Below 0: not set, the envelope keeps its version.
    int32_t protocolVersion = -1;
    uint32_t appRunningEventTimeoutSeconds = 3600;
    SessionConfig session;

    // A section reader: user data is the ConnectConfig.
    static void Read(void* config, const char* sectionName, JsonReadTransfer& reader);

    static const char* GetTypeString() { return "ConnectConfig"; }
    void Transfer(JsonReadTransfer& reader);
};

// The connect client's section record with its registration.
struct ConnectConfigBinding
{
    ConnectConfig config;
    bool registered = false;

    void Register(RemoteConfigRegistry& registry);
    void Unregister(RemoteConfigRegistry& registry);
};
} // namespace TessalyEngine::CloudWebService

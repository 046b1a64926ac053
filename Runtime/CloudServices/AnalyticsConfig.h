#pragma once
#include <cstdint>

class JsonReadTransfer;

namespace TessalyEngine::CloudWebService
{
class RemoteConfigRegistry;

// The limits on scripts' custom events.
struct CustomEventConfig
{
    uint32_t maxNameSize = 100;
    uint32_t maxEventPerHour = 100;
    uint32_t maxNumOfItems = 10;
    uint32_t maxTotalItemsSize = 500;

    static const char* GetTypeString() { return "CustomEventConfig"; }
    void Transfer(JsonReadTransfer& reader);
};

struct EventsConfig
{
    CustomEventConfig customEvent;

    static const char* GetTypeString() { return "EventsConfig"; }
    void Transfer(JsonReadTransfer& reader);
};

// The "analytics" section of the remote configuration, with its registration.
struct AnalyticsConfig
{
    bool registered = false;
    bool enabled = true;
    EventsConfig events;

    void Register(RemoteConfigRegistry& registry);
    void Unregister(RemoteConfigRegistry& registry);

    // A section reader: user data is the AnalyticsConfig.
    static void Read(void* config, const char* sectionName, JsonReadTransfer& reader);

    static const char* GetTypeString() { return "AnalyticsConfig"; }
    void Transfer(JsonReadTransfer& reader);
};
} // namespace TessalyEngine::CloudWebService

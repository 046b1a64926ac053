#include "Runtime/CloudServices/AnalyticsConfig.h"

#include "Runtime/CloudServices/RemoteConfigRegistry.h"
#include "Runtime/Serialize/Json/JsonReadTransfer.h"

namespace TessalyEngine::CloudWebService
{
namespace
{
const char kAnalyticsSection[] = "analytics";
} // namespace

void CustomEventConfig::Transfer(JsonReadTransfer& reader)
{
    reader.Transfer(maxNameSize, "max_name_size");
    reader.Transfer(maxEventPerHour, "max_event_per_hour");
    reader.Transfer(maxNumOfItems, "max_num_of_items");
    reader.Transfer(maxTotalItemsSize, "max_total_items_size");
}

void EventsConfig::Transfer(JsonReadTransfer& reader)
{
    reader.Transfer(customEvent, "custom_event");
}

void AnalyticsConfig::Register(RemoteConfigRegistry& registry)
{
    if (registered)
        return;
    registry.GetSectionCallbacks(kAnalyticsSection).Register(nullptr, &AnalyticsConfig::Read, this);
    registered = true;
}

void AnalyticsConfig::Unregister(RemoteConfigRegistry& registry)
{
    if (!registered)
        return;
    registry.GetSectionCallbacks(kAnalyticsSection).Unregister(&AnalyticsConfig::Read, this);
    registered = false;
}

void AnalyticsConfig::Read(void* config, const char*, JsonReadTransfer& reader)
{
    reader.Transfer(*static_cast<AnalyticsConfig*>(config), kAnalyticsSection);
}

void AnalyticsConfig::Transfer(JsonReadTransfer& reader)
{
    reader.Transfer(enabled, "enabled");
    reader.Transfer(events, "events");
}
} // namespace TessalyEngine::CloudWebService

#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/String.h"

// Custom analytics events: the values a script hands over, sorted into the native service's value kinds.
namespace TessalyEngine::Analytics
{
enum class AnalyticsResult : int32_t
{
    Accepted = 0,
    NoService = 1,
    Disabled = 2,
    TooManyParameters = 3,
    TooLarge = 4,
    RateLimited = 5,
};

using EventParameters = pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<pravix::Object>>;

// One event's parameters; owns its native event until disposed of or finalised.
class CustomEventData : public pravix::Object
{
    PRAVIX_OBJECT(CustomEventData, pravix::Object)
public:
    CustomEventData() = default;
    // The runtime sets an object's class only after construction, so creation is a step of its own.
    static CustomEventData* Create(pravix::String* name);

    bool Add(pravix::String* key, pravix::String* value);
    bool Add(pravix::String* key, bool value);
    bool Add(pravix::String* key, char16_t value);
    bool Add(pravix::String* key, uint8_t value);
    bool Add(pravix::String* key, int8_t value);
    bool Add(pravix::String* key, int16_t value);
    bool Add(pravix::String* key, uint16_t value);
    bool Add(pravix::String* key, int32_t value);
    bool Add(pravix::String* key, uint32_t value);
    bool Add(pravix::String* key, int64_t value);
    bool Add(pravix::String* key, uint64_t value);
    bool Add(pravix::String* key, float value);
    bool Add(pravix::String* key, double value);
    // Every entry by its value's exact type; any other reference type is an argument error naming it.
    bool Add(EventParameters* parameters);

    void Dispose();
    void Finalize() override;

    PRAVIX_FIELD(m_Ptr, pravix::kFieldPrivate, intptr_t) = 0;
};

// The process's way into the native analytics service; its pointer is null without the service.
class TessalyAnalyticsHandler : public pravix::Object
{
    PRAVIX_OBJECT(TessalyAnalyticsHandler, pravix::Object)
public:
    TessalyAnalyticsHandler() = default;
    static TessalyAnalyticsHandler* Create();

    AnalyticsResult SendCustomEvent(pravix::String* name);
    AnalyticsResult SendCustomEvent(CustomEventData* data);
    void Dispose();
    void Finalize() override;

    PRAVIX_FIELD(m_Ptr, pravix::kFieldPrivate, intptr_t) = 0;
};

class AnalyticsFacade : public pravix::Object
{
    PRAVIX_OBJECT(AnalyticsFacade, pravix::Object)
public:
    AnalyticsFacade() = delete;

    static AnalyticsResult SendCustomEvent(pravix::String* name, EventParameters* parameters);
    static TessalyAnalyticsHandler* GetHandler();

    static inline pravix::Ref<TessalyAnalyticsHandler> s_Handler;
};
} // namespace TessalyEngine::Analytics

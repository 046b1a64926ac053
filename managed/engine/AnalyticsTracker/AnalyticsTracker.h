#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Analytics.h"
#include "managed/engine/Object.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Serialization.h"

namespace TessalyEngine::Analytics
{
// When the tracker sends by itself: never, or at one moment of its behaviour's life.
enum class TrackerTrigger : int32_t
{
    None = 0,
    Awake = 1,
    Start = 2,
    OnEnable = 3,
    OnDisable = 4,
    OnApplicationQuit = 5,
    OnDestroy = 6,
};

// One parameter of the event: a fixed text, or a member of a scene object reached by a path of member
// names separated by full stops.
class TrackedParameter : public pravix::Object
{
    PRAVIX_OBJECT(TrackedParameter, pravix::Object)
public:
    TrackedParameter() = default;

    // The fixed text, or the path's last value. Each part reads a public instance property of that name
    // or, failing that, a public instance field; anything else, or an absent value on the way, raises a
    // null reference.
    pravix::Object* GetValue();

    pravix::String* GetName() const { return name; }
    void SetName(pravix::String* value) { name = value; }
    TessalyEngine::Object* GetTarget() const { return target; }
    void SetTarget(TessalyEngine::Object* value) { target = value; }
    pravix::String* GetMemberPath() const { return memberPath; }
    void SetMemberPath(pravix::String* value) { memberPath = value; }
    pravix::String* GetTypeName() const { return typeName; }
    void SetTypeName(pravix::String* value) { typeName = value; }
    bool GetUseFixedValue() const { return useFixedValue; }
    void SetUseFixedValue(bool value) { useFixedValue = value; }
    pravix::String* GetFixedValue() const { return fixedValue; }
    void SetFixedValue(pravix::String* value) { fixedValue = value; }

    PRAVIX_FIELD(name, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(target, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Object>);
    PRAVIX_FIELD(memberPath, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    // Kept for the editor; nothing reads it at run time.
    PRAVIX_FIELD(typeName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(useFixedValue, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(fixedValue, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};

class TrackedParameters : public pravix::Object
{
    PRAVIX_OBJECT(TrackedParameters, pravix::Object)
public:
    using Items = pravix::List<pravix::Ref<TrackedParameter>>;

    TrackedParameters() : items(pravix::NewObject<Items>()) {}

    // Of the names in order: a changed name or order changes it, a changed target or path does not.
    int32_t ComputeHash() const;

    Items* GetItems() const { return items; }
    void SetItems(Items* value) { items = value; }

    PRAVIX_FIELD(items, pravix::kFieldPublic, pravix::Ref<Items>);
};

// Sends one custom event, at the moment its trigger names or when asked, with parameters read afresh
// before each send.
class AnalyticsTracker : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(AnalyticsTracker, TessalyEngine::PravixBehaviour)
public:
    AnalyticsTracker() : trackedParameters(pravix::NewObject<TrackedParameters>()) {}

    PRAVIX_MESSAGE(void, Awake) { SendOn(TrackerTrigger::Awake); }
    PRAVIX_MESSAGE(void, Start) { SendOn(TrackerTrigger::Start); }
    PRAVIX_MESSAGE(void, OnEnable) { SendOn(TrackerTrigger::OnEnable); }
    PRAVIX_MESSAGE(void, OnDisable) { SendOn(TrackerTrigger::OnDisable); }
    PRAVIX_MESSAGE(void, OnApplicationQuit) { SendOn(TrackerTrigger::OnApplicationQuit); }
    PRAVIX_MESSAGE(void, OnDestroy) { SendOn(TrackerTrigger::OnDestroy); }

    // Builds the parameters and sends, whatever the trigger.
    void TriggerEvent();
    // Sends the parameters as they stand.
    void SendEvent();
    // The map is emptied only when the names change; a parameter whose target is gone keeps its value.
    void BuildParameters();

    pravix::String* GetEventName() const { return eventName; }
    void SetEventName(pravix::String* value) { eventName = value; }
    TrackedParameters* GetTrackedParameters() const { return trackedParameters; }
    void SetTrackedParameters(TrackedParameters* value) { trackedParameters = value; }
    TrackerTrigger GetTrigger() const { return trigger; }
    void SetTrigger(TrackerTrigger value) { trigger = value; }
    EventParameters* GetParameters() const { return parameters; }

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    void SendOn(TrackerTrigger moment);

    SERIALIZED_FIELD(eventName, pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(parameters, pravix::kFieldPrivate | pravix::kFieldNotSerialized,
                 pravix::Ref<EventParameters>) = pravix::NewObject<EventParameters>();
    PRAVIX_FIELD(parametersHash, pravix::kFieldPrivate | pravix::kFieldNotSerialized, int32_t) = 0;
    SERIALIZED_FIELD(trackedParameters, pravix::kFieldPrivate, pravix::Ref<TrackedParameters>);
    SERIALIZED_FIELD(trigger, pravix::kFieldPrivate, TrackerTrigger) = TrackerTrigger::None;
};
} // namespace TessalyEngine::Analytics

PRAVIX_ENUM(TessalyEngine::Analytics::TrackerTrigger)

#include "managed/engine/AnalyticsTracker/AnalyticsTracker.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/FieldInfo.h"
#include "Platform/Pravix/SystemType.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Serialization.h"

#define TRACKER_IMAGE "TessalyEngine.AnalyticsTracker.dll"
#define TRACKER_NAMESPACE "TessalyEngine.Analytics"
#define TRACKER_CLASS(Type, Base)                                                                                      \
    PRAVIX_DEFINE_CLASS(TessalyEngine::Analytics::Type, Base, TRACKER_IMAGE, TRACKER_NAMESPACE, #Type)

PRAVIX_DEFINE_ENUM(TessalyEngine::Analytics::TrackerTrigger, TRACKER_IMAGE, TRACKER_NAMESPACE, "TrackerTrigger")
{
    using TessalyEngine::Analytics::TrackerTrigger;
    c.Literal("None", TrackerTrigger::None);
    c.Literal("Awake", TrackerTrigger::Awake);
    c.Literal("Start", TrackerTrigger::Start);
    c.Literal("OnEnable", TrackerTrigger::OnEnable);
    c.Literal("OnDisable", TrackerTrigger::OnDisable);
    c.Literal("OnApplicationQuit", TrackerTrigger::OnApplicationQuit);
    c.Literal("OnDestroy", TrackerTrigger::OnDestroy);
}
TRACKER_CLASS(TrackedParameter, pravix::Object)
{
    using TessalyEngine::Analytics::TrackedParameter;
    c.Flags(pravix::kTypeSerializable);
}
TRACKER_CLASS(TrackedParameters, pravix::Object)
{
    c.Flags(pravix::kTypeSerializable);
}
TRACKER_CLASS(AnalyticsTracker, TessalyEngine::PravixBehaviour)
{
    using TessalyEngine::Analytics::AnalyticsTracker;
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Analytics/AnalyticsTracker");
}

namespace TessalyEngine::Analytics
{
namespace
{
// Members named in scene data reach reflection: only public instance ones are followed.
pravix::Object* ReadMember(pravix::Object* current, pravix::String* memberName)
{
    if (current == nullptr)
        pravix::ThrowNullReference();
    auto* type = static_cast<pravix::RuntimeType*>(current->GetClass()->SystemType());
    constexpr int32_t kPublicInstance = pravix::kBindingPublic | pravix::kBindingInstance;
    pravix::PropertyInfo* property = type->GetProperty(memberName, kPublicInstance | pravix::kBindingFlattenHierarchy);
    if (property != nullptr && property->CanRead())
    {
        try
        {
            return property->GetValue(current);
        }
        catch (pravix::Exception*)
        {
            // A property that cannot be read falls back on the field of that name.
        }
    }
    pravix::FieldInfo* field = type->GetField(memberName, kPublicInstance);
    if (field == nullptr)
        pravix::ThrowNullReference();
    return field->GetValue(current);
}
} // namespace

pravix::Object* TrackedParameter::GetValue()
{
    if (useFixedValue)
        return fixedValue;
    pravix::Object* current = target.Get();
    auto* parts = memberPath->Split(u'.');
    for (int32_t i = 0; i < parts->Length(); i++)
        current = ReadMember(current, parts->Data()[i]);
    return current;
}

int32_t TrackedParameters::ComputeHash() const
{
    uint32_t hash = 17;
    for (int32_t i = 0; i < items->Count(); i++)
        hash = hash * 23u + static_cast<uint32_t>((*items)[i]->name->GetHashCode());
    return static_cast<int32_t>(hash);
}

void AnalyticsTracker::SendOn(TrackerTrigger moment)
{
    if (trigger != moment)
        return;
    TriggerEvent();
}

void AnalyticsTracker::TriggerEvent()
{
    BuildParameters();
    SendEvent();
}

void AnalyticsTracker::SendEvent()
{
    AnalyticsFacade::SendCustomEvent(eventName, parameters);
}

void AnalyticsTracker::BuildParameters()
{
    const int32_t hash = trackedParameters->ComputeHash();
    if (hash != parametersHash)
        parameters->Clear();
    parametersHash = hash;
    TrackedParameters::Items* items = trackedParameters->items;
    for (int32_t i = 0; i < items->Count(); i++)
    {
        TrackedParameter* item = (*items)[i];
        if (!item->useFixedValue && !TessalyEngine::Object::IsAlive(item->target))
            continue;
        pravix::Ref<pravix::Object> value = item->GetValue();
        parameters->Set(item->name, value->ToString());
    }
}
} // namespace TessalyEngine::Analytics

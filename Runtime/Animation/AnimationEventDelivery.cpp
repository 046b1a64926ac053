#include "Runtime/Animation/AnimationEventDelivery.h"

#include <cstring>
#include <string>

#include "Platform/Pravix/ElementType.h"
#include "Runtime/Animation/AnimationClipBindings.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Pravix/AnimationManagedTypeTable.h"
#include "Runtime/Pravix/ManagedClassLookup.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"

namespace
{
template <class T> void SetField(ManagedObjectPtr object, ManagedClassHandle klass, const char* name, const T& value)
{
    if (ManagedFieldHandle field = ManagedClassGetFieldByName(klass, name))
        std::memcpy(reinterpret_cast<char*>(object) + ManagedFieldGetOffset(field), &value, sizeof(T));
}

// A managed TessalyEngine.AnimationEvent holding the event's values, from the legacy animation's state.
ManagedObjectPtr NewManagedEvent(ManagedClassHandle klass, const AnimationEvent& event, ManagedObjectPtr object,
                                 AnimationState* state)
{
    ManagedObjectPtr managed = ManagedObjectNew(klass);
    ManagedObjectRunConstructor(managed);
    constexpr int32_t kFromLegacyAnimation = 1;
    SetField(managed, klass, "time", event.time);
    SetField(managed, klass, "functionName", ManagedStringNew(event.functionName.c_str()));
    SetField(managed, klass, "data", ManagedStringNew(event.data.c_str()));
    SetField(managed, klass, "objectReferenceParameter", object);
    SetField(managed, klass, "floatParameter", event.floatParameter);
    SetField(managed, klass, "intParameter", event.intParameter);
    SetField(managed, klass, "messageOptions", event.messageOptions);
    SetField(managed, klass, "source", kFromLegacyAnimation);
    SetField(managed, klass, "stateSender", state != nullptr ? state->GetOrCreateManagedObject() : nullptr);
    return managed;
}

// Adds the argument the method's one parameter takes; false when the parameter is none the events
// can fill.
bool AddArgument(ManagedInvocation& call, const AnimationEvent& event, AnimationState* state)
{
    ManagedTypeHandle type = ManagedMethodGetParameterType(call.method, 0);
    ManagedClassHandle klass = ManagedClassFromType(type);
    switch (ManagedTypeGetKind(type))
    {
    case pravix::kElementR4:
        call.AddFloat(event.floatParameter);
        return true;
    case pravix::kElementI4:
        call.AddInt(event.intParameter);
        return true;
    case pravix::kElementString:
        call.AddString(event.data.c_str());
        return true;
    default:
        break;
    }
    if (klass != nullptr && ManagedClassIsEnum(klass))
    {
        call.AddEnum(event.intParameter);
        return true;
    }
    ManagedObjectPtr object = InstanceIDToManagedObject(event.objectReferenceParameter.GetInstanceID(), 0);
    const ManagedClassHandle eventClass = GetAnimationManagedTypeTable().animationEvent;
    if (klass != nullptr && klass == eventClass)
    {
        call.AddObject(NewManagedEvent(eventClass, event, object, state));
        return true;
    }
    if (klass == nullptr || GetEngineTypeForManagedClass(klass) == nullptr)
        return false;
    if (object != nullptr && !ManagedClassIsSubclassOf(ManagedObjectGetClass(object), klass))
        return false;
    call.AddObject(object);
    return true;
}

void ReportUnusableHandler(const AnimationEvent& event, ManagedClassHandle klass, int32_t instanceID)
{
    const std::string message =
        FormatToString("Failed to call AnimationEvent %s of class %s.\nThe function must have either 0 or 1 "
                       "parameters and the parameter can only be: string, float, int, enum, Object and "
                       "AnimationEvent.",
                       event.functionName.c_str(), ManagedClassGetName(klass));
    ErrorStringObject(message.c_str(), instanceID);
}
} // namespace

void FireAnimationEvent(const AnimationEvent& event, Tessaly::Component* component, AnimationState* state)
{
    GameObject* gameObject = component != nullptr ? component->GetGameObjectPtr() : nullptr;
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    // A handler may add or remove components: the walk re-reads the count.
    for (size_t i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        Tessaly::Component& script = gameObject->GetComponentAtIndex(i);
        if (!script.IsScriptInstance())
            continue;
        ManagedObjectPtr instance = static_cast<ManagedObjectPtr>(script.GetManagedObject());
        if (instance == nullptr)
            continue;
        ManagedClassHandle klass = ManagedObjectGetClass(instance);
        ManagedMethodHandle method =
            FindManagedMethodWithFlags(klass, event.functionName.c_str(), kManagedMethodInstanceOnly);
        if (!method)
            continue;
        ManagedInvocation call(instance, method);
        const int32_t parameters = ManagedMethodParameterCount(method);
        if (parameters > 1 || (parameters == 1 && !AddArgument(call, event, state)))
        {
            ReportUnusableHandler(event, klass, script.GetInstanceID());
            continue;
        }
        call.contextInstanceID = script.GetInstanceID();
        const int32_t guard = SetObjectCallbackGuard(1);
        ManagedObjectPtr exception = nullptr;
        call.Invoke(&exception);
        SetObjectCallbackGuard(guard);
    }
}

#include "Runtime/Bindings/ComponentBindings.h"

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Bindings/BindingStrings.h"
#include "Runtime/Bindings/GameObjectBindings.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedStringConversion.h"
#include "Runtime/Scripting/ComponentQueries.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/ScriptMessages.h"

namespace
{
// Managed code never holds a component that is not attached; one that is not raises rather than crashes.
GameObject& AttachedGameObject(pravix::Object*& self)
{
    GameObject* gameObject = NativeObjectOrThrow<Tessaly::Component>(&self)->GetGameObjectPtr();
    if (gameObject == nullptr)
        RaiseManagedNullReferenceNoMessage();
    return *gameObject;
}
} // namespace

pravix::Object* ComponentGetTransform(pravix::Object* self)
{
    GameObject* gameObject = NativeObjectOrThrow<Tessaly::Component>(&self)->GetGameObjectPtr();
    if (gameObject == nullptr)
        RaiseTessalyException("The component is not attached to any game object!");
    return GetOrCreateManagedWrapper(&gameObject->GetComponentAtIndex(0));
}

pravix::Object* ComponentGetGameObject(pravix::Object* self)
{
    return GetOrCreateManagedWrapper(NativeObjectOrThrow<Tessaly::Component>(&self)->GetGameObjectPtr());
}

void ComponentGetComponentFastPath(pravix::Object* self, pravix::Object* type, void* slotEnd)
{
    auto* slot = reinterpret_cast<pravix::Object**>(slotEnd) - 1;
    *slot = nullptr;
    *slot = GetComponentFastPath(AttachedGameObject(self), type);
}

pravix::Object* ComponentGetComponent(pravix::Object* self, pravix::String* typeName)
{
    GameObject& gameObject = AttachedGameObject(self);
    return GetComponentByName(gameObject, StringArgumentToUTF8(typeName).c_str());
}

void ComponentGetComponentsForListInternal(pravix::Object* self, pravix::Object* type, pravix::Object* resultList)
{
    ComponentQuery query;
    query.gameObject = &AttachedGameObject(self);
    query.type = type;
    query.resultList = resultList;
    query.includeInactive = 1;
    // The managed side calls this from the typed list form: the list's storage must be of the asked type.
    query.arrayOfAskedType = 1;
    QueryComponents(query);
}

bool ComponentCompareTag(pravix::Object* self, pravix::String* tag)
{
    const uint16_t id = TagIdFromManagedString(tag);
    return AttachedGameObject(self).GetTag() == id;
}

void ComponentSendMessage(pravix::Object* self, pravix::String* name, pravix::Object* value, int32_t options)
{
    GameObject& gameObject = AttachedGameObject(self);
    SendMessageToGameObject(gameObject, MemberNameArgument(name).c_str(), value, options);
}

void ComponentSendMessageUpwards(pravix::Object* self, pravix::String* name, pravix::Object* value, int32_t options)
{
    GameObject& gameObject = AttachedGameObject(self);
    SendMessageUpwards(gameObject, MemberNameArgument(name).c_str(), value, options);
}

void ComponentBroadcastMessage(pravix::Object* self, pravix::String* name, pravix::Object* value, int32_t options)
{
    GameObject& gameObject = AttachedGameObject(self);
    BroadcastMessage(gameObject, MemberNameArgument(name).c_str(), value, options);
}

bool BehaviourGetEnabled(pravix::Object* self)
{
    return NativeObjectOrThrow<Behaviour>(&self)->GetEnabled();
}

void BehaviourSetEnabled(pravix::Object* self, bool enabled)
{
    NativeObjectOrThrow<Behaviour>(&self)->SetEnabled(enabled);
}

bool BehaviourGetIsActiveAndEnabled(pravix::Object* self)
{
    return NativeObjectOrThrow<Behaviour>(&self)->IsActiveAndEnabled();
}

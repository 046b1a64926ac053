#include "Runtime/Bindings/GameObjectBindings.h"

#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Bindings/BindingStrings.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GameCode/ComponentRules.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Pravix/ManagedStringConversion.h"
#include "Runtime/Scripting/ComponentQueries.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Scripting/ScriptMessages.h"
#include "Runtime/Transform/Transform.h"

namespace
{
GameObject& GameObjectReceiver(pravix::Object*& self)
{
    return *NativeObjectOrThrow<GameObject>(&self);
}

pravix::Object* QueryComponentsOf(GameObject& gameObject, pravix::Object* type, bool recursive, bool single,
                                  bool includeInactive, ComponentQueryDirection direction, bool arrayOfAskedType,
                                  pravix::Object* resultList)
{
    ComponentQuery query;
    query.gameObject = &gameObject;
    query.type = type;
    query.resultList = resultList;
    query.recursive = recursive ? 1 : 0;
    query.single = single ? 1 : 0;
    query.includeInactive = includeInactive ? 1 : 0;
    query.direction = direction;
    query.arrayOfAskedType = arrayOfAskedType ? 1 : 0;
    return QueryComponents(query);
}

// The component's own class, or the PravixBehaviour class for a script class.
int32_t ComponentClassIDForManagedClass(ManagedClassHandle klass, ManagedClassHandle pravixBehaviour)
{
    if (pravixBehaviour != nullptr && ManagedClassIsSubclassOf(klass, pravixBehaviour))
        return kPravixBehaviourClassID;
    const ClassTypeRecord* type = FindTypeByName(ManagedClassGetName(klass));
    return type != nullptr && IsDerivedFrom(*type, *Tessaly::Component::GetStaticTypeRecord()) ? type->classID : -1;
}
} // namespace

Tessaly::Component* AddComponentWithTypeForScripting(GameObject& gameObject, pravix::Object* type)
{
    ManagedClassHandle klass = type != nullptr ? ManagedClassFromSystemType(type) : nullptr;
    if (klass == nullptr)
    {
        WarningString("AddComponent asking for invalid type");
        return nullptr;
    }
    const ManagedClassHandle pravixBehaviour = GetEngineManagedTypeTable().pravixBehaviour;
    if (klass == pravixBehaviour)
    {
        ErrorStringObject("AddComponent with PravixBehaviour is not allowed. Create a class that derives from "
                          "PravixBehaviour and add it instead.",
                          gameObject.GetInstanceID());
        return nullptr;
    }
    const int32_t classID = ComponentClassIDForManagedClass(klass, pravixBehaviour);
    if (classID == -1)
    {
        WarningString(FormatToString("AddComponent asking for \"%s\" which is not a Tessaly engine type.",
                                     ManagedClassGetName(klass))
                          .c_str());
        return nullptr;
    }
    std::string error;
    Tessaly::Component* component =
        AddComponentWithRequirements(gameObject, classID, classID == kPravixBehaviourClassID ? klass : nullptr, &error);
    if (!error.empty())
        ErrorStringObject(error.c_str(), gameObject.GetInstanceID());
    return component;
}

uint16_t TagIdFromManagedString(pravix::String* tag)
{
    if (tag == nullptr)
        RaiseManagedNullReferenceException("Tag: tag name is null.");
    const EngineString text = StringArgumentToUTF8(tag);
    TagManager* tags = TagManagerInstance();
    const int32_t id = tags != nullptr ? tags->StringToTag(text.c_str()) : -1;
    if (id == -1)
        RaiseTessalyException("Tag: %s is not defined.", text.c_str());
    return static_cast<uint16_t>(id);
}

void GameObjectInternalCreateGameObject(pravix::Object* self, pravix::String* name)
{
    ManagedObjectPtr managedName = name;
    const EngineString text =
        ManagedRefIsNull(&managedName) ? EngineString("New Game Object") : StringArgumentToUTF8(name);
    GameObject* gameObject = CreateGameObjectWithComponents(text.c_str(), "Transform", nullptr);
    if (gameObject != nullptr)
        BindManagedObject(self, gameObject);
}

pravix::Object* GameObjectFind(pravix::String* name)
{
    Transform* found = FindActiveTransformByPath(StringArgumentToUTF8(name).c_str());
    return found != nullptr ? GetOrCreateManagedWrapper(found->GetGameObjectPtr()) : nullptr;
}

pravix::Object* GameObjectGetTransform(pravix::Object* self)
{
    GameObject& gameObject = GameObjectReceiver(self);
    return gameObject.GetComponentCount() != 0 ? GetOrCreateManagedWrapper(&gameObject.GetComponentAtIndex(0))
                                               : nullptr;
}

int32_t GameObjectGetLayer(pravix::Object* self)
{
    return static_cast<int32_t>(GameObjectReceiver(self).GetLayer());
}

void GameObjectSetLayer(pravix::Object* self, int32_t layer)
{
    GameObjectReceiver(self).SetLayer(static_cast<uint32_t>(layer));
}

bool GameObjectGetActiveSelf(pravix::Object* self)
{
    return GameObjectReceiver(self).IsActive();
}

bool GameObjectGetActiveInHierarchy(pravix::Object* self)
{
    return GameObjectReceiver(self).IsActiveInHierarchy();
}

void GameObjectSetActive(pravix::Object* self, bool active)
{
    GameObjectReceiver(self).SetActive(active);
}

pravix::String* GameObjectGetTag(pravix::Object* self)
{
    GameObject& gameObject = GameObjectReceiver(self);
    TagManager* tags = TagManagerInstance();
    if (tags == nullptr || tags->TagToString(gameObject.GetTag()).size() == 0)
        RaiseTessalyException("GameObject has undefined tag!");
    const LabelledString& text = tags->TagToString(gameObject.GetTag());
    return static_cast<pravix::String*>(ManagedStringNewLength(text.data(), text.size()));
}

void GameObjectSetTag(pravix::Object* self, pravix::String* tag)
{
    const int32_t context = ManagedObjectInstanceID(self);
    if (tag == nullptr)
    {
        ErrorStringObject("Tag: tag name is null.", context);
        return;
    }
    const EngineString text = StringArgumentToUTF8(tag);
    TagManager* tags = TagManagerInstance();
    const int32_t id = tags != nullptr ? tags->StringToTag(text.c_str()) : -1;
    if (id == -1)
    {
        ErrorStringObject(FormatToString("Tag: %s is not defined.", text.c_str()).c_str(), context);
        return;
    }
    GameObjectReceiver(self).SetTag(static_cast<uint16_t>(id));
}

pravix::Object* GameObjectGetComponent(pravix::Object* self, pravix::Object* type)
{
    return QueryComponentsOf(GameObjectReceiver(self), type, false, true, true, kQueryThisAndChildren, true, nullptr);
}

void GameObjectGetComponentFastPath(pravix::Object* self, pravix::Object* type, void* slotEnd)
{
    auto* slot = reinterpret_cast<pravix::Object**>(slotEnd) - 1;
    *slot = nullptr;
    *slot = GetComponentFastPath(GameObjectReceiver(self), type);
}

pravix::Object* GameObjectGetComponentInChildren(pravix::Object* self, pravix::Object* type, bool includeInactive)
{
    return QueryComponentsOf(GameObjectReceiver(self), type, true, true, includeInactive, kQueryThisAndChildren, true,
                             nullptr);
}

pravix::Object* GameObjectGetComponentInParent(pravix::Object* self, pravix::Object* type)
{
    return QueryComponentsOf(GameObjectReceiver(self), type, true, true, false, kQueryThisAndParents, true, nullptr);
}

pravix::Object* GameObjectGetComponentsInternal(pravix::Object* self, pravix::Object* type, bool arrayOfAskedType,
                                                bool recursive, bool includeInactive, bool upwards,
                                                pravix::Object* resultList)
{
    return QueryComponentsOf(GameObjectReceiver(self), type, recursive, false, includeInactive,
                             upwards ? kQueryThisAndParents : kQueryThisAndChildren, arrayOfAskedType, resultList);
}

void GameObjectSendMessage(pravix::Object* self, pravix::String* name, pravix::Object* value, int32_t options)
{
    GameObject& gameObject = GameObjectReceiver(self);
    SendMessageToGameObject(gameObject, MemberNameArgument(name).c_str(), value, options);
}

void GameObjectBroadcastMessage(pravix::Object* self, pravix::String* name, pravix::Object* value, int32_t options)
{
    GameObject& gameObject = GameObjectReceiver(self);
    BroadcastMessage(gameObject, MemberNameArgument(name).c_str(), value, options);
}

pravix::Object* GameObjectInternalAddComponentWithType(pravix::Object* self, pravix::Object* type)
{
    return ManagedObjectOfEngineObject(AddComponentWithTypeForScripting(GameObjectReceiver(self), type));
}

#include "Runtime/Scripting/ScriptMessages.h"

#include <cstring>

#include "Runtime/BaseClasses/Collision.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Modules/IPhysics2D.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GameCode/ObjectLookup.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedMethodNameCache.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/Coroutines.h"
#include "Runtime/Scripting/HierarchySnapshot.h"
#include "Runtime/Scripting/ManagedCollision.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScriptCache.h"
#include "Runtime/Scripting/ScriptMethodInvocation.h"

namespace scriptmessagesdetail
{
// Bit of the object callback guard set during Awake, CheckConsistency and OnValidate.
constexpr int32_t kInsideAwakeGuard = 4;

PravixBehaviour* AsBehaviour(Object* object)
{
    return object != nullptr && object->IsDerivedFrom(*PravixBehaviour::GetStaticTypeRecord())
               ? static_cast<PravixBehaviour*>(object)
               : nullptr;
}

// The message's argument as the script method receives it; false when the method must not be called.
bool AddMessageArgument(ManagedInvocation& invocation, PravixBehaviour& behaviour, const MessageData& data)
{
    if (data.type == nullptr)
        return true;
    const char* typeName = data.type->name;
    const int32_t value = static_cast<int32_t>(data.value);
    if (std::strcmp(typeName, "int") == 0)
        invocation.AddInt(value);
    else if (std::strcmp(typeName, "float") == 0)
    {
        float single;
        std::memcpy(&single, &value, sizeof(single));
        invocation.AddFloat(single);
    }
    else if (std::strcmp(typeName, "bool") == 0)
        invocation.AddBoolean(value != 0);
    else if (std::strcmp(typeName, "PravixObject") == 0)
    {
        auto* managed = reinterpret_cast<ManagedObjectPtr>(static_cast<intptr_t>(data.managedObject));
        ManagedMethodHandle method = invocation.method;
        if (managed != nullptr && ManagedMethodParameterCount(method) >= 1)
        {
            ManagedClassHandle expected = ManagedClassFromType(ManagedMethodGetParameterType(method, 0));
            ManagedClassHandle given = ManagedObjectGetClass(managed);
            if (expected != nullptr && !ManagedClassHasParent(given, expected))
            {
                ErrorStringObject(FormatToString("%s couldn't be called because the expected parameter %s doesn't "
                                                 "match %s.",
                                                 ManagedMethodGetName(method), ManagedClassGetName(expected),
                                                 ManagedClassGetName(given))
                                      .c_str(),
                                  behaviour.GetInstanceID());
                return false;
            }
        }
        invocation.AddObject(managed);
    }
    else if (std::strcmp(typeName, "Collision") == 0)
    {
        ManagedObjectPtr collision = CreateManagedCollision(*data.GetObject<Collision>());
        if (collision == nullptr)
            return false;
        invocation.AddObject(collision);
    }
    else if (std::strcmp(typeName, "Collision2D") == 0)
    {
        // The 2D physics module turns its queued report into the managed record; without it nothing goes.
        IPhysics2D* physics = Physics2DInterfaceInstance();
        if (physics == nullptr)
            return false;
        invocation.AddObject(physics->CreateManagedCollision2D(*data.GetObject<const ColliderPairRecord>()));
    }
    else
        invocation.AddObject(GetOrCreateManagedWrapper(data.GetObject<Object>()));
    return true;
}
} // namespace scriptmessagesdetail

bool SendMessageToGameObject(GameObject& gameObject, const char* name, ManagedObjectPtr argument, int32_t)
{
    using namespace scriptmessagesdetail;
    if (!gameObject.IsActiveInHierarchy())
        return false;
    if ((GetObjectCallbackGuard() & kInsideAwakeGuard) != 0)
        WarningString("SendMessage cannot be called during Awake, CheckConsistency, or OnValidate.");
    const int32_t gameObjectID = gameObject.GetInstanceID();
    bool received = false;
    for (size_t i = 0; i < gameObject.GetComponentCount(); i++)
    {
        PravixBehaviour* behaviour = AsBehaviour(&gameObject.GetComponentAtIndex(i));
        if (behaviour == nullptr || behaviour->GetInstance() == nullptr || behaviour->GetScriptClass() == nullptr)
            continue;
        ManagedMethodHandle method = GetMethodCached(behaviour->GetScriptClass(), name);
        if (!method)
            continue;
        InvokeMethodOrStartCoroutine(*behaviour, method, argument);
        if (FindLiveObject(gameObjectID) == nullptr)
            return true;
        received = true;
    }
    return received;
}

bool BroadcastMessage(GameObject& gameObject, const char* name, ManagedObjectPtr argument, int32_t options)
{
    using namespace scriptmessagesdetail;
    const int32_t gameObjectID = gameObject.GetInstanceID();
    bool received = SendMessageToGameObject(gameObject, name, argument, options);
    GameObject* self = ResolveGameObject(gameObjectID);
    if (self == nullptr)
        return received;
    for (int32_t childID : ChildGameObjectIDs(*self))
    {
        if (GameObject* child = ResolveGameObject(childID))
            received = BroadcastMessage(*child, name, argument, options) || received;
    }
    return received;
}

bool SendMessageUpwards(GameObject& gameObject, const char* name, ManagedObjectPtr argument, int32_t options)
{
    // A receiver may destroy an ancestor: the chain is taken before the first call.
    bool received = false;
    for (int32_t id : AncestorChainIDs(gameObject))
    {
        if (GameObject* link = ResolveGameObject(id))
            received = SendMessageToGameObject(*link, name, argument, options) || received;
    }
    return received;
}

bool CanHandleScriptMessage(Object* object, int32_t messageIndex, MessageData*)
{
    PravixBehaviour* behaviour = scriptmessagesdetail::AsBehaviour(object);
    if (behaviour == nullptr || behaviour->GetInstance() == nullptr || behaviour->GetScriptCache() == nullptr)
        return false;
    return static_cast<bool>(behaviour->GetScriptCache()->GetMethod(kFixedScriptMethodSlotCount + messageIndex));
}

void HandleScriptMessage(Object* object, int32_t messageIndex, MessageData* data)
{
    using namespace scriptmessagesdetail;
    PravixBehaviour* behaviour = AsBehaviour(object);
    PravixScriptCache* cache = behaviour != nullptr ? behaviour->GetScriptCache() : nullptr;
    if (cache == nullptr || cache->IsStateMachine() || behaviour->GetInstance() == nullptr)
        return;
    ManagedMethodHandle method = cache->GetMethod(kFixedScriptMethodSlotCount + messageIndex);
    if (!method)
        return;
    const MessageDef message = GetMessageRegistry().MessageRecordAt(messageIndex);
    if (!behaviour->GetEnabled() && (message.options & kDontSendToDisabled) != 0)
        return;
    ManagedInvocation invocation(behaviour->GetInstance(), method);
    invocation.contextInstanceID = behaviour->GetInstanceID();
    if (data != nullptr && !AddMessageArgument(invocation, *behaviour, *data))
        return;
    ManagedObjectPtr exception = nullptr;
    ManagedObjectPtr instance = behaviour->GetInstance();
    ManagedObjectPtr result = invocation.Invoke(&exception);
    if (result != nullptr && exception == nullptr && ManagedObjectGetNative(instance) != nullptr)
        StartCoroutineIfEnumerator(*behaviour, method, result);
}

void RegisterScriptMessageHandlers()
{
    GetMessageRegistry().RegisterScriptHandler(*PravixBehaviour::GetStaticTypeRecord(), &HandleScriptMessage,
                                               &CanHandleScriptMessage);
}

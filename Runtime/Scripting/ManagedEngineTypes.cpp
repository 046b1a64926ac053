#include "Runtime/Scripting/ManagedEngineTypes.h"

#include <cstring>

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/ScriptingManager.h"

ManagedObjectPtr GetOrCreateManagedWrapper(Object* object)
{
    if (object == nullptr)
        return nullptr;
    if (void* existing = object->GetManagedObject())
        return static_cast<ManagedObjectPtr>(existing);
    if (object->GetTypeRecord() == PravixBehaviour::GetStaticTypeRecord())
        return nullptr;
    ScriptingManager* manager = ScriptingManagerInstance();
    ManagedClassHandle klass = manager != nullptr ? manager->ClassForNativeType(object->GetTypeRecord()) : nullptr;
    return klass != nullptr ? ManagedObjectNewBound(klass, object) : nullptr;
}

int32_t ManagedObjectInstanceID(ManagedObjectPtr managed)
{
    Object* native = ManagedObjectGetNative(managed);
    return native != nullptr ? native->GetInstanceID() : 0;
}

ManagedObjectPtr InstanceIDToManagedObject(int32_t instanceID, uint32_t transferFlags)
{
    constexpr uint32_t kThreadedReadFlag = 0x800000;
    if (instanceID == 0)
        return nullptr;
    return GetOrCreateManagedWrapper(ResolvePPtrInstanceID(instanceID, (transferFlags & kThreadedReadFlag) != 0));
}

const ClassTypeRecord* GetEngineTypeForManagedClass(ManagedClassHandle klass)
{
    const EngineManagedTypeTable& engine = GetEngineManagedTypeTable();
    const ClassTypeRecord* behaviourType = PravixBehaviour::GetStaticTypeRecord();
    for (; klass != nullptr && engine.object != nullptr && ManagedClassIsSubclassOf(klass, engine.object);
         klass = ManagedClassGetParent(klass))
    {
        const char* name = ManagedClassGetName(klass);
        if (std::strcmp(name, "ScriptableObject") == 0 &&
            std::strcmp(ManagedClassGetNamespace(klass), "TessalyEngine") == 0)
            name = "PravixBehaviour";
        const ClassTypeRecord* type = FindTypeByName(name);
        const bool script = ManagedClassIsSubclassOf(klass, engine.pravixBehaviour) ||
                            ManagedClassIsSubclassOf(klass, engine.scriptableObject);
        if (type != nullptr && IsDerivedFrom(*type, *behaviourType) == script)
            return type;
    }
    return nullptr;
}

ManagedClassHandle GetManagedClassForEngineType(const ClassTypeRecord* type)
{
    ScriptingManager* manager = ScriptingManagerInstance();
    return manager != nullptr ? manager->OwnClassForNativeType(type) : nullptr;
}

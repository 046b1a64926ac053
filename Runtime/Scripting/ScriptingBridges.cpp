#include "Runtime/Scripting/ScriptingBridges.h"

#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/GameCode/ScriptComponentBridge.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/ManagedAttributeQueries.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScript.h"
#include "Runtime/Scripting/PravixScriptCache.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/Serialization/ScriptFieldCommandBuilder.h"
#include "Runtime/Serialize/PersistentScriptingService.h"

namespace scriptingbridgesdetail
{
ManagedClassHandle AsClass(void* klass)
{
    return static_cast<ManagedClassHandle>(klass);
}

PravixBehaviour* AsBehaviour(Object& object)
{
    return object.IsDerivedFrom(*PravixBehaviour::GetStaticTypeRecord()) ? static_cast<PravixBehaviour*>(&object)
                                                                         : nullptr;
}

PravixScript* ScriptOfClass(ManagedClassHandle klass)
{
    return FindScriptForClass(klass);
}

class PravixScriptComponentBridge : public ScriptComponentBridge
{
public:
    Object* GetScriptForManagedClass(void* managedClass) override { return ScriptOfClass(AsClass(managedClass)); }

    bool FindScriptFacts(void* managedClass, ScriptFacts& facts) override
    {
        PravixScript* script = ScriptOfClass(AsClass(managedClass));
        if (script == nullptr)
            return false;
        facts.status = script->GetScriptType();
        facts.isEditorScript = script->IsEditorScript();
        facts.name = script->GetScriptClassName().c_str();
        return true;
    }

    void* GetDisallowMultipleOwner(void* managedClass) override
    {
        return GetParentTypeDisallowingMultipleInclusion(AsClass(managedClass));
    }

    std::vector<void*> GetRequiredComponentTypes(void* managedClass) override
    {
        std::vector<void*> classes;
        ManagedObjectPtr types = GetRequiredComponents(AsClass(managedClass));
        for (int32_t i = 0; i < ManagedArrayLength(types); i++)
        {
            ManagedObjectPtr type = ManagedArrayGetReference(types, i);
            if (ManagedClassHandle klass = type != nullptr ? ManagedClassFromSystemType(type) : nullptr)
                classes.push_back(klass);
        }
        return classes;
    }

    bool ManagedClassIsSubclassOf(void* managedClass, void* baseClass) override
    {
        return ::ManagedClassIsSubclassOf(AsClass(managedClass), AsClass(baseClass));
    }
    std::string ManagedClassGetName(void* managedClass) override
    {
        return ::ManagedClassGetName(AsClass(managedClass));
    }
    std::string ManagedClassGetNamespace(void* managedClass) override
    {
        return ::ManagedClassGetNamespace(AsClass(managedClass));
    }

    void* GetManagedClassOfEngineClass(int32_t classID) override
    {
        return GetManagedClassForEngineType(FindTypeByClassID(classID));
    }

    void* GetScriptClassOfComponent(Tessaly::Component& component) override
    {
        PravixBehaviour* behaviour = AsBehaviour(component);
        return behaviour != nullptr ? behaviour->GetScriptClass() : nullptr;
    }

    void SetScript(Tessaly::Component& component, Object* script, void* managedClass) override
    {
        PravixBehaviour* behaviour = AsBehaviour(component);
        if (behaviour == nullptr || (script == nullptr && managedClass == nullptr))
            return;
        // A class without a loaded script gets one, so the component names its script like any other.
        if (script == nullptr && managedClass != nullptr)
            script = CreatePravixScriptForClass(AsClass(managedClass));
        if (script != nullptr)
            behaviour->SetScript(script->GetInstanceID(), nullptr);
    }

    bool HasRemovalNotificationRun(Tessaly::Component& component) override
    {
        PravixBehaviour* behaviour = AsBehaviour(component);
        return behaviour != nullptr && behaviour->IsRemovalUnderway();
    }
};

class PravixPersistentScripting : public PersistentScriptingService
{
public:
    // No class is given an awake bucket of its own: the loader chooses.
    int GetAwakeBucket(const ClassTypeRecord&) override { return kNoAwakeBucket; }

    int GetExecutionOrder(int32_t instanceID, const ClassTypeRecord&) override
    {
        Object* object = InstanceIDToObjectThreadSafe(instanceID, 0);
        PravixBehaviour* behaviour = object != nullptr ? AsBehaviour(*object) : nullptr;
        PravixScriptCache* cache = behaviour != nullptr ? behaviour->GetScriptCache() : nullptr;
        return cache != nullptr ? cache->GetExecutionOrder() : 0;
    }

    int32_t GetBehaviourScriptID(Object& object) override
    {
        PravixBehaviour* behaviour = AsBehaviour(object);
        return behaviour != nullptr ? behaviour->GetScriptInstanceID() : 0;
    }

    void SetBehaviourScript(Object& object, int32_t scriptInstanceID, Object* script) override
    {
        PravixBehaviour* behaviour = AsBehaviour(object);
        if (behaviour == nullptr)
            return;
        // The loader hands over a script it may have read in the same load, before it is registered.
        if (script != nullptr && script->IsDerivedFrom(*PravixScript::GetStaticTypeRecord()))
            behaviour->SetScript(scriptInstanceID, nullptr, static_cast<PravixScript*>(script));
        else
            behaviour->SetScript(scriptInstanceID, nullptr);
    }

    std::string GetScriptFullClassName(Object& object) override
    {
        if (!object.IsDerivedFrom(*PravixScript::GetStaticTypeRecord()))
            return std::string();
        return static_cast<PravixScript&>(object).GetFullClassName().c_str();
    }
};

PravixScriptComponentBridge s_ComponentBridge;
PravixPersistentScripting s_PersistentScripting;
} // namespace scriptingbridgesdetail

void InstallScriptingBridges()
{
    SetScriptComponentBridge(&scriptingbridgesdetail::s_ComponentBridge);
    SetPersistentScriptingService(&scriptingbridgesdetail::s_PersistentScripting);
}

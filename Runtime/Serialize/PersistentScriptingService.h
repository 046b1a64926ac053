#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"

class Object;
struct ClassTypeRecord;

// What loading needs of the scripting bridge, which sits above it and registers itself at start-up.
// Until then no class names an awake bucket, every execution order is 0 and behaviours name no script.
class PersistentScriptingService
{
public:
    static constexpr int kNoAwakeBucket = 14;

    virtual ~PersistentScriptingService() = default;
    virtual int GetAwakeBucket(const ClassTypeRecord& type) = 0;
    virtual int GetExecutionOrder(int32_t instanceID, const ClassTypeRecord& type) = 0;
    // The instance id in a behaviour's script reference.
    virtual int32_t GetBehaviourScriptID(Object& behaviour) = 0;
    // Sets the script reference and binds the behaviour to the script's class (none when the script
    // is null or not a script).
    virtual void SetBehaviourScript(Object& behaviour, int32_t scriptInstanceID, Object* script) = 0;
    // Namespace, ".", class name; empty when the object is not a script.
    virtual std::string GetScriptFullClassName(Object& script) = 0;
};

// Null unregisters. The service must outlive its registration.
inline void SetPersistentScriptingService(PersistentScriptingService* service)
{
    ModuleServiceSlot<PersistentScriptingService>::Set(service);
}
inline PersistentScriptingService* GetPersistentScriptingService()
{
    return ModuleServiceSlot<PersistentScriptingService>::Get();
}

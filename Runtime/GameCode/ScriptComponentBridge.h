#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"

class Object;
namespace Tessaly
{
class Component;
}

// What adding, removing, destroying and describing script components ask of the scripting bridge.
// Managed classes are the bridge's opaque class handles. The bridge registers itself when the managed
// runtime starts; without it no script component has a script, a managed class or attributes.
class ScriptComponentBridge
{
public:
    // The script asset's facts that decide whether its class may become a component.
    struct ScriptFacts
    {
        int32_t status = 0; // 0 a behaviour class; see the refusal texts for the others
        bool isEditorScript = false;
        std::string name;
    };

    virtual ~ScriptComponentBridge() = default;

    // The script asset whose class the managed class is, or null.
    virtual Object* GetScriptForManagedClass(void* managedClass) = 0;
    // False when the managed class has no script asset.
    virtual bool FindScriptFacts(void* managedClass, ScriptFacts& facts) = 0;
    // The class (the class itself or a base) that allows one instance per game object, or null.
    virtual void* GetDisallowMultipleOwner(void* managedClass) = 0;
    // The managed classes of the component types the class requires, in attribute order.
    virtual std::vector<void*> GetRequiredComponentTypes(void* managedClass) = 0;
    // True when equal or derived.
    virtual bool ManagedClassIsSubclassOf(void* managedClass, void* baseClass) = 0;
    virtual std::string ManagedClassGetName(void* managedClass) = 0;
    virtual std::string ManagedClassGetNamespace(void* managedClass) = 0;
    // The managed type that stands for an engine class, or null.
    virtual void* GetManagedClassOfEngineClass(int32_t classID) = 0;
    // The script class of a script component, or null.
    virtual void* GetScriptClassOfComponent(Tessaly::Component& component) = 0;
    // Binds the script (by the asset when known, else by the managed class) and creates its instance;
    // the instance's construction may destroy the component.
    virtual void SetScript(Tessaly::Component& component, Object* script, void* managedClass) = 0;
    // Whether the component's removal notification has already run.
    virtual bool HasRemovalNotificationRun(Tessaly::Component& component) = 0;
};

// Null unregisters.
inline void SetScriptComponentBridge(ScriptComponentBridge* bridge)
{
    ModuleServiceSlot<ScriptComponentBridge>::Set(bridge);
}
inline ScriptComponentBridge* GetScriptComponentBridge()
{
    return ModuleServiceSlot<ScriptComponentBridge>::Get();
}

// "Namespace.Name", or the name alone without a namespace.
std::string ManagedClassFullName(ScriptComponentBridge& bridge, void* managedClass);

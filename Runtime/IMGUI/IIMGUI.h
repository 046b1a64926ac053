#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// What the core and other modules call of the immediate-mode GUI module (IMGUIModule); the module adds
// its operations here. Reached through ImmediateGuiModuleInstance(), null when the module is absent.
class IIMGUI
{
public:
    virtual ~IIMGUI() = default;
    // The scripting class handle of the managed "GUIStyle" (a ScriptingClassPtr of the scripting
    // layer, which this module cannot name), or null before scripting is up.
    virtual const void* GetGUIStyleClass() = 0;
};

// The module's initialise callback fills the slot and its clean-up clears it.
inline IIMGUI* ImmediateGuiModuleInstance()
{
    return ModuleServiceSlot<IIMGUI>::Get();
}
inline void SetImmediateGuiModuleInstance(IIMGUI* instance)
{
    ModuleServiceSlot<IIMGUI>::Set(instance);
}

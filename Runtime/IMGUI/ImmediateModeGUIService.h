#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

struct GUIBehaviourNode;

// What the player loop and the behaviours need of the immediate-mode GUI module: its event queue,
// processed through every listening behaviour once per frame and cleared at the end of every frame, and
// the list of behaviours with an OnGUI. Without one registered there is no GUI. Main thread only.
class ImmediateModeGUIService
{
public:
    virtual ~ImmediateModeGUIService() = default;

    // Each queued event, oldest first, through the OnGUI of every enabled behaviour of the list.
    virtual void ProcessEventQueue() = 0;
    virtual void ClearEventQueue() = 0;
    // At the end of the list; a node already linked moves there. Its owner unlinks it before it goes.
    virtual void AddGUIBehaviour(GUIBehaviourNode& node) = 0;
};

// Filled by the GUI events module.
inline void SetImmediateModeGUIService(ImmediateModeGUIService* service)
{
    ModuleServiceSlot<ImmediateModeGUIService>::Set(service);
}
inline ImmediateModeGUIService* GetImmediateModeGUIService()
{
    return ModuleServiceSlot<ImmediateModeGUIService>::Get();
}

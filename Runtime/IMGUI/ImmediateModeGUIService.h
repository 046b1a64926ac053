#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

struct GUIBehaviourNode;

// What the player loop and the behaviours need of the immediate-mode GUI module: its event queue,
// processed through every listening behaviour once per frame and cleared at the end of every frame, each
// display's drawing, and the list of behaviours with an OnGUI. Without one registered there is no GUI. Main thread
// only.
class ImmediateModeGUIService
{
public:
    virtual ~ImmediateModeGUIService() = default;

    // Each queued event, oldest first, through the OnGUI of every enabled behaviour of the list.
    virtual void ProcessEventQueue() = 0;
    virtual void ClearEventQueue() = 0;
    // The player's pointer as the frame found it, in GUI pixels (y down from the display's top), held or
    // not: queues a press when it goes down, drags while it moves held, the release where it was let go,
    // and moves while it moves free.
    virtual void QueuePointer(bool held, Vector2f position) = 0;
    // The display's drawing at the end of its frame: a layout event, then a repaint, through the same
    // behaviours, in GUI pixels over the display.
    virtual void RepaintDisplay(int32_t displayIndex) = 0;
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

#pragma once
#include "Runtime/GameCode/BehaviourListNode.h"
#include "Runtime/IMGUI/Events/GUIEventQueue.h"
#include "Runtime/IMGUI/ImmediateModeGUIService.h"

// Told after an event in which a GUI handler used a mouse press or release, so that the mouse events
// of the frame look again: the managed SendMouseEvents.SetMouseMoved once the mouse-event bindings fill
// it; null tells nobody.
using GUIMouseMovedNotifier = void (*)();
void SetGUIMouseMovedNotifier(GUIMouseMovedNotifier notifier);

// The GUI module's frame: its event queue and the enabled, active behaviours with an OnGUI, in the order
// they joined. Main thread.
class GUIEventProcessor : public ImmediateModeGUIService
{
public:
    GUIEventProcessor();
    ~GUIEventProcessor() override;
    GUIEventProcessor(const GUIEventProcessor&) = delete;
    GUIEventProcessor& operator=(const GUIEventProcessor&) = delete;

    GUIEventQueue& GetQueue() { return m_Queue; }

    // A behaviour unlinked or destroyed by an earlier OnGUI of the same event is skipped.
    void ProcessEventQueue() override;
    void ClearEventQueue() override { m_Queue.Clear(); }
    void AddGUIBehaviour(GUIBehaviourNode& node) override;

private:
    void ProcessEvent(InputEvent& event);

    GUIEventQueue m_Queue;
    ListLink m_Behaviours;
};

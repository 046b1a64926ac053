#pragma once
#include <cstdint>
#include <map>

#include "Runtime/GameCode/BehaviourListNode.h"
#include "Runtime/IMGUI/Events/GUIEventQueue.h"
#include "Runtime/IMGUI/Events/GUIState.h"
#include "Runtime/IMGUI/ImmediateModeGUIService.h"

// Told after an event in which a GUI handler used a mouse press or release, so that the mouse events
// of the frame look again: the bindings fill it with the managed SendMouseEvents.SetMouseMoved; null
// tells nobody.
using GUIMouseMovedNotifier = void (*)();
void SetGUIMouseMovedNotifier(GUIMouseMovedNotifier notifier);

// The GUI module's frame: its event queue, the enabled, active behaviours with an OnGUI, in the order
// they joined, and the GUI state of every display an event came for. Each event is one pass of its
// display's state over the screen's area. Main thread.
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
    void QueuePointer(bool held, Vector2f position) override;
    // The pointer stays where the display's last mouse event left it, so that what is under it hovers.
    void RepaintDisplay(int32_t displayIndex) override;
    void AddGUIBehaviour(GUIBehaviourNode& node) override;

    // Made on first use.
    GUIState& GetGUIState(int32_t displayIndex) { return m_States[displayIndex]; }
    // The state of the display whose event runs; null between events.
    GUIState* GetCurrentGUIState() const { return m_CurrentState; }

private:
    void ProcessEvent(InputEvent& event);

    GUIEventQueue m_Queue;
    ListLink m_Behaviours;
    std::map<int32_t, GUIState> m_States;
    GUIState* m_CurrentState = nullptr;
    // The pointer as the last frame left it; unknown before the first.
    bool m_PointerKnown = false;
    bool m_PointerHeld = false;
    Vector2f m_PointerPosition = Vector2f(0.0f, 0.0f);
};

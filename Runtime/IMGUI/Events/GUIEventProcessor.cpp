#include "Runtime/IMGUI/Events/GUIEventProcessor.h"

#include <utility>
#include <vector>

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/PixelMatrix.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/IMGUI/Events/GUIBehaviourNode.h"

namespace guieventprocessordetail
{
GUIMouseMovedNotifier s_MouseMoved = nullptr;

// Without a screen the GUI has no area: every clip shows nothing.
Rectf DisplayRect()
{
    const ScreenManager* screen = ScreenManagerInstancePtr();
    return screen != nullptr ? screen->GetDisplayRect() : Rectf(0.0f, 0.0f, 0.0f, 0.0f);
}
} // namespace guieventprocessordetail

void SetGUIMouseMovedNotifier(GUIMouseMovedNotifier notifier)
{
    guieventprocessordetail::s_MouseMoved = notifier;
}

GUIEventProcessor::GUIEventProcessor()
{
    m_Behaviours.InitAsSentinel();
}

GUIEventProcessor::~GUIEventProcessor()
{
    while (!m_Behaviours.IsEmptyList())
        m_Behaviours.next->Unlink();
}

void GUIEventProcessor::AddGUIBehaviour(GUIBehaviourNode& node)
{
    node.Unlink();
    node.InsertBefore(m_Behaviours);
}

void GUIEventProcessor::ProcessEventQueue()
{
    InputEvent event;
    while (m_Queue.Pop(event))
        ProcessEvent(event);
}

void GUIEventProcessor::QueuePointer(bool held, Vector2f position)
{
    const bool moved = position.x != m_PointerPosition.x || position.y != m_PointerPosition.y;
    int32_t type = kEventIgnore;
    if (held != m_PointerHeld)
        type = held ? kEventMouseDown : kEventMouseUp;
    else if (moved && m_PointerKnown)
        type = held ? kEventMouseDrag : kEventMouseMove;
    if (type != kEventIgnore)
    {
        InputEvent event;
        event.type = type;
        event.mousePosition = position;
        event.delta = m_PointerKnown ? position - m_PointerPosition : Vector2f(0.0f, 0.0f);
        m_Queue.Push(event);
    }
    m_PointerKnown = true;
    m_PointerHeld = held;
    m_PointerPosition = position;
}

void GUIEventProcessor::RepaintDisplay(int32_t displayIndex)
{
    GUIState& state = GetGUIState(displayIndex);
    if (GfxDevice* device = GfxDeviceInstance())
    {
        // GUI pixels: y runs down from the display's top.
        const Rectf display = guieventprocessordetail::DisplayRect();
        LoadPixelMatrix(Rectf(0.0f, display.height, display.width, -display.height), *device, true);
    }
    for (const int32_t type : {kEventLayout, kEventRepaint})
    {
        InputEvent event(displayIndex);
        event.type = type;
        event.mousePosition = state.lastMousePosition;
        ProcessEvent(event);
    }
}

void GUIEventProcessor::ProcessEvent(InputEvent& event)
{
    // The list as the event found it, with each owner's id: an OnGUI may destroy behaviours or add some.
    std::vector<std::pair<GUIBehaviourNode*, int32_t>> listeners;
    for (ListLink* link = m_Behaviours.next; link != &m_Behaviours; link = link->next)
    {
        auto* node = static_cast<GUIBehaviourNode*>(link);
        listeners.emplace_back(node, node->owner->GetInstanceID());
    }
    const bool mousePress = event.type == kEventMouseDown || event.type == kEventMouseUp;
    // One id count for all behaviours, so that the controls of two behaviours never share an id.
    GUIState& state = GetGUIState(event.displayIndex);
    if (event.type >= kEventMouseDown && event.type <= kEventMouseDrag)
        state.lastMousePosition = event.mousePosition;
    state.BeginEvent(event, guieventprocessordetail::DisplayRect());
    m_CurrentState = &state;
    for (const auto& [node, ownerID] : listeners)
    {
        // A behaviour is listed exactly while it is enabled and active: disabling it unlinks its node.
        if (InstanceIDToObjectThreadSafe(ownerID, 0) == node->owner && node->IsLinked())
        {
            ++state.guiDepth;
            node->callback(*node, event);
            --state.guiDepth;
            state.TakeBackCurrentEvent();
        }
    }
    m_CurrentState = nullptr;
    state.EndEvent();
    if (mousePress && event.type == kEventUsed && guieventprocessordetail::s_MouseMoved != nullptr)
        guieventprocessordetail::s_MouseMoved();
}

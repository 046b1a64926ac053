#include "Runtime/IMGUI/Events/GUIState.h"

#include <algorithm>

#include "Runtime/BaseClasses/Object.h"

int32_t GUIState::GetEventType(const InputEvent& event) const
{
    const int32_t type = event.type;
    if (!enabled)
        return type == kEventRepaint || type == kEventLayout || type == kEventUsed ? type : kEventIgnore;
    if (!passInput)
    {
        const bool input = type == kEventMouseDown || type == kEventMouseUp || type == kEventDragUpdated ||
                           type == kEventDragPerform || type == kEventContextClick;
        return input ? kEventIgnore : type;
    }
    return type;
}

int32_t GUIState::GetEventType(const InputEvent& event, int32_t controlID) const
{
    if (hotControl == 0)
        return GetEventType(event);
    const int32_t type = event.type;
    if (type >= kEventMouseDown && type <= kEventMouseDrag)
        return enabled && controlID == hotControl ? type : kEventIgnore;
    if (type >= kEventKeyDown && type <= kEventScrollWheel)
    {
        const bool reaches = passInput || controlID == hotControl || controlID == keyboardControl;
        return enabled && reaches ? type : kEventIgnore;
    }
    return type;
}

void GUIState::BeginEvent(InputEvent& event, const Rectf& displayRect)
{
    m_CurrentEvent = &event;
    m_PassEvent = &event;
    m_DisplayMousePosition = event.mousePosition;
    m_NextControl = 0;
    m_LayingOut = event.type == kEventLayout;
    m_ClipStack.Begin(displayRect);
    FollowMouseIntoClip();
}

void GUIState::EndEvent()
{
    TakeBackCurrentEvent();
    if (m_LayingOut)
        m_ControlIDs.resize(m_NextControl);
    m_LayingOut = false;
    m_ClipStack.End();
    if (m_CurrentEvent != nullptr)
        m_CurrentEvent->mousePosition = m_DisplayMousePosition;
    m_CurrentEvent = nullptr;
    m_PassEvent = nullptr;
}

void GUIState::SetCurrentEvent(InputEvent* event)
{
    if (event != nullptr && m_PassEvent != nullptr && event != m_PassEvent)
        *event = *m_PassEvent;
    m_CurrentEvent = event;
}

void GUIState::TakeBackCurrentEvent()
{
    if (m_PassEvent == nullptr || m_CurrentEvent == m_PassEvent)
        return;
    if (m_CurrentEvent != nullptr)
        *m_PassEvent = *m_CurrentEvent;
    m_CurrentEvent = m_PassEvent;
}

int32_t GUIState::GetControlID(int32_t hint)
{
    const auto from = m_ControlIDs.begin() + static_cast<std::ptrdiff_t>(m_NextControl);
    const auto found =
        std::find_if(from, m_ControlIDs.end(), [hint](const ControlID& control) { return control.hint == hint; });
    if (found == m_ControlIDs.end())
    {
        m_ControlIDs.insert(from, ControlID{hint, ++m_LastControlID});
        return m_ControlIDs[m_NextControl++].id;
    }
    // Controls skipped by a layout event are gone; other events may just not show them.
    const auto at = m_LayingOut ? m_ControlIDs.erase(from, found) : found;
    m_NextControl = static_cast<size_t>(at - m_ControlIDs.begin()) + 1;
    return at->id;
}

void GUIState::PushClip(const Rectf& rect, const Vector2f& scrollOffset, const Vector2f& renderOffset, bool resetOffset)
{
    m_ClipStack.Push(rect, scrollOffset, renderOffset, resetOffset);
    FollowMouseIntoClip();
}

void GUIState::PopClip()
{
    m_ClipStack.Pop();
    FollowMouseIntoClip();
}

void GUIState::FollowMouseIntoClip()
{
    if (m_CurrentEvent != nullptr)
        m_CurrentEvent->mousePosition = m_ClipStack.Clip(m_DisplayMousePosition);
}

bool GUIState::GetWindowRect(int32_t windowID, Rectf& rect) const
{
    for (const Window& window : m_Windows)
    {
        if (window.id == windowID)
        {
            rect = window.rect;
            return true;
        }
    }
    return false;
}

void GUIState::MoveWindow(int32_t windowID, const Rectf& rect)
{
    for (Window& window : m_Windows)
    {
        if (window.id == windowID)
        {
            window.rect = rect;
            return;
        }
    }
    m_Windows.push_back(Window{windowID, rect});
}

namespace guistatedetail
{
int32_t s_DefaultFontID = 0;
EngineString s_CopyBuffer;
} // namespace guistatedetail

void SetGUIDefaultFont(Object* font)
{
    guistatedetail::s_DefaultFontID = font != nullptr ? font->GetInstanceID() : 0;
}

Object* GetGUIDefaultFont()
{
    const int32_t id = guistatedetail::s_DefaultFontID;
    return id != 0 ? InstanceIDToObjectThreadSafe(id, 0) : nullptr;
}

const EngineString& GetGUICopyBuffer()
{
    return guistatedetail::s_CopyBuffer;
}

void SetGUICopyBuffer(const EngineString& text)
{
    guistatedetail::s_CopyBuffer = text;
}

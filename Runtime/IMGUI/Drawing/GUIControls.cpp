#include "Runtime/IMGUI/Drawing/GUIControls.h"

#include "Runtime/IMGUI/Drawing/GUIStyleDraw.h"
#include "Runtime/IMGUI/Events/GUIState.h"

namespace
{
// The control-id hint every button asks with.
constexpr int32_t kButtonHint = 2001146706;
} // namespace

void DoGUILabel(GUIState& state, const Rectf& position, const GUIContent& content, const GUIStyle& style)
{
    InputEvent* event = state.GetCurrentEvent();
    if (event == nullptr || state.GetEventType(*event) != kEventRepaint)
        return;
    DrawGUIStyle(state, style, position, content, GUIControlFlags{});
    if (content.m_Tooltip.empty() || !GUIRectContains(position, event->mousePosition))
        return;
    const GUIClip* clip = state.GetClipStack().GetTopClip();
    const Vector2f onDisplay = state.GetClipStack().Unclip(event->mousePosition);
    if (clip != nullptr && !GUIRectContains(clip->visibleRect, onDisplay))
        return;
    const Vector2f corner = state.GetClipStack().Unclip(Vector2f(position.x, position.y));
    state.mouseTooltip = content.m_Tooltip;
    state.mouseTooltipRect = Rectf(corner.x, corner.y, position.width, position.height);
}

bool DoGUIButton(GUIState& state, const Rectf& position, const GUIContent& content, const GUIStyle& style)
{
    const int32_t id = state.GetControlID(kButtonHint);
    InputEvent* event = state.GetCurrentEvent();
    if (event == nullptr)
        return false;
    const bool inside = GUIRectContains(position, event->mousePosition);
    switch (state.GetEventType(*event, id))
    {
    case kEventMouseDown:
        if (inside)
        {
            state.hotControl = id;
            event->type = kEventUsed;
        }
        return false;
    case kEventMouseUp:
        if (state.hotControl != id)
            return false;
        state.hotControl = 0;
        event->type = kEventUsed;
        if (inside)
            state.changed = true;
        return inside;
    case kEventMouseDrag:
        if (state.hotControl == id)
            event->type = kEventUsed;
        return false;
    case kEventKeyDown:
        if (event->character != u' ' || state.keyboardControl != id)
            return false;
        event->type = kEventUsed;
        state.changed = true;
        return true;
    case kEventRepaint:
        DrawGUIStyle(state, style, position, content, GUIControlFlagsFor(state, position, id, false));
        return false;
    default:
        return false;
    }
}

#include "Runtime/IMGUI/Events/GUIState.h"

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

#pragma once
#include <cstdint>

#include "Runtime/IMGUI/Events/InputEvent.h"

// The immediate-mode GUI's state for one display: whether it takes part at all, whether input passes to
// its controls, and which control holds the mouse (hot) and the keyboard. Main thread.
struct GUIState
{
    bool enabled = true;
    bool passInput = true;
    int32_t hotControl = 0;
    int32_t keyboardControl = 0;

    // The event's type as this state presents it: a disabled state shows only repaint, layout and used
    // events, and one that passes no input hides the presses, releases, drags onto it and context
    // clicks; hidden events read kEventIgnore.
    int32_t GetEventType(const InputEvent& event) const;
    // The same for one control: while a control is hot, mouse events reach only it, and key and scroll
    // events only it and the keyboard control (every control when input passes); both read kEventIgnore
    // while the state is disabled, and events from repaint up are shown to every control.
    int32_t GetEventType(const InputEvent& event, int32_t controlID) const;
};

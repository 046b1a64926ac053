#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/IMGUI/Events/GUIClipStack.h"
#include "Runtime/IMGUI/Events/InputEvent.h"

class Object;

// The immediate-mode GUI's state for one display: whether it takes part at all, whether input passes to
// its controls, which control holds the mouse (hot) and the keyboard, the event of the running pass with
// its control ids and clips, and the display's windows. Main thread.
class GUIState
{
public:
    bool enabled = true;
    bool passInput = true;
    int32_t hotControl = 0;
    int32_t keyboardControl = 0;
    // When the text cursor's blink period starts, on the clock of the real time since start-up.
    float cursorFlashOffset = 0.0f;
    // What the GUI code sets for the controls it draws next.
    ColorRGBAf color = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    // Set by a control whose value the running pass changed.
    bool changed = false;
    // How deep the OnGUI calls of the running pass are nested.
    int32_t guiDepth = 0;
    float pixelsPerPoint = 1.0f;
    // Where the display's last mouse event had the pointer, on the display.
    Vector2f lastMousePosition = Vector2f(0.0f, 0.0f);
    // The tooltip of the control under the mouse, and that control's rectangle on the screen.
    std::u16string mouseTooltip;
    Rectf mouseTooltipRect;

    // The event's type as this state presents it: a disabled state shows only repaint, layout and used
    // events, and one that passes no input hides the presses, releases, drags onto it and context
    // clicks; hidden events read kEventIgnore.
    int32_t GetEventType(const InputEvent& event) const;
    // The same for one control: while a control is hot, mouse events reach only it, and key and scroll
    // events only it and the keyboard control (every control when input passes); both read kEventIgnore
    // while the state is disabled, and events from repaint up are shown to every control.
    int32_t GetEventType(const InputEvent& event, int32_t controlID) const;

    // One event's pass through the GUI code: the event becomes the current one, control ids count from 1
    // again and the display's area is the base clip. The end reports unbalanced clips and leaves the
    // event's mouse position in display coordinates.
    void BeginEvent(InputEvent& event, const Rectf& displayRect);
    void EndEvent();
    // Null outside a pass.
    InputEvent* GetCurrentEvent() const { return m_CurrentEvent; }
    // Scripts hand their own event to the GUI code; the state never owns it. During a pass the record
    // handed over takes a copy of the pass's event first, so the script's GUI code sees that event.
    void SetCurrentEvent(InputEvent* event);
    // After a behaviour's GUI code: what it did to the event it was shown (used it, moved through clips)
    // goes back to the pass's event, which is current again.
    void TakeBackCurrentEvent();

    // The id of the next control that asks with this hint during the current event. The display keeps the
    // hints in the order they were asked: a control asked where an earlier event asked the same hint
    // keeps that event's id, also when controls before it come and go, so hot stays on the control that
    // took it. A hint not found further on is a new control with an id the display never handed out
    // before. A layout event forgets the controls it no longer asked for.
    int32_t GetControlID(int32_t hint);

    // The clips of GUIClipStack; while a clip is pushed, the current event's mouse position is in its
    // coordinates.
    void PushClip(const Rectf& rect, const Vector2f& scrollOffset, const Vector2f& renderOffset, bool resetOffset);
    void PopClip();
    const GUIClipStack& GetClipStack() const { return m_ClipStack; }
    bool SetMatrix(const Matrix4x4f& matrix) { return m_ClipStack.SetMatrix(matrix); }

    // False, with `rect` untouched, for a window the display does not have.
    bool GetWindowRect(int32_t windowID, Rectf& rect) const;
    // A window not yet known starts at that rectangle.
    void MoveWindow(int32_t windowID, const Rectf& rect);

private:
    struct Window
    {
        int32_t id;
        Rectf rect;
    };
    struct ControlID
    {
        int32_t hint;
        int32_t id;
    };

    void FollowMouseIntoClip();

    InputEvent* m_CurrentEvent = nullptr;
    InputEvent* m_PassEvent = nullptr;
    Vector2f m_DisplayMousePosition = Vector2f(0.0f, 0.0f);
    std::vector<ControlID> m_ControlIDs;
    // Where the current event's next control is looked for in m_ControlIDs.
    size_t m_NextControl = 0;
    int32_t m_LastControlID = 0;
    bool m_LayingOut = false;
    GUIClipStack m_ClipStack;
    std::vector<Window> m_Windows;
};

// The font of every style without one of its own, for every display; null for none. A destroyed font
// reads as none.
void SetGUIDefaultFont(Object* font);
Object* GetGUIDefaultFont();

// The text that copying in the GUI leaves for pasting, shared by every display.
const EngineString& GetGUICopyBuffer();
void SetGUICopyBuffer(const EngineString& text);

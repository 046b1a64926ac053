#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/GUIUtility.h"
#include "managed/engine/Matrix4x4.h"
#include "managed/engine/NamedDelegate.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Vector2.h"

namespace TessalyEngine
{
class GUIContent;
class GUIScrollViewState;
class GUISkin;
class GUIStyle;

// TessalyEngine.GUI: the immediate-mode GUI's entry class: its skin, colour, labels, buttons, sliders and
// scroll bars.
class GUI : public pravix::Object
{
    PRAVIX_OBJECT(GUI, pravix::Object)
public:
    class WindowDrawCallback;

    GUI() = delete;

    // The skin of the running GUI pass; both raise the argument exception outside a pass.
    static GUISkin* GetSkin();
    static void SetSkin(GUISkin* skin);
    // A null or destroyed skin means the default one; the skin becomes current.
    static void ApplySkin(GUISkin* skin);
    // The tint of everything drawn afterwards.
    static void SetColor(Color color);
    static void SetChanged(bool changed);

    // The content drawn on repaint; its tooltip shows while the pointer is over it. A text is drawn in the
    // current skin's label style. Outside a pass the argument exception; a null style the null reference.
    static void Label(Rect position, pravix::String* text);
    static void Label(Rect position, pravix::String* text, GUIStyle* style);
    static void Label(Rect position, GUIContent* content, GUIStyle* style);
    // True in the event that clicks it: the release of a press that began inside, still inside, or a space
    // while it holds the keyboard. A text is drawn in the current skin's button style.
    static bool Button(Rect position, pravix::String* text);
    static bool Button(Rect position, GUIContent* content, GUIStyle* style);
    // True on every repaint while it is held with the pointer inside, and on the release inside.
    static bool RepeatButton(Rect position, pravix::String* text);
    static bool RepeatButton(Rect position, GUIContent* content, GUIStyle* style);
    static bool RepeatButtonCore(Rect position, GUIContent* content, GUIStyle* style, FocusType focusType);
    // The matrix everything is drawn through; one without an inverse is refused by the native side.
    static void SetMatrix(Matrix4x4 matrix);

    // A track with a thumb over the range start..end (start may exceed end); size is the thumb's extent in
    // value units. A control id of 0 takes one.
    static float SliderCore(Rect position, float value, float size, float start, float end, GUIStyle* slider,
                            GUIStyle* thumb, bool horizontal, int32_t id);
    // A slider with an arrow at each end; the thumb, arrow styles are the skin's styles named after the
    // bar's style with "Thumb" and "LeftButton"/"RightButton" or "UpButton"/"DownButton".
    static float HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue,
                                     GUIStyle* style);
    static float VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue,
                                   GUIStyle* style);
    static float Scroller(Rect position, float value, float size, float leftValue, float rightValue, GUIStyle* slider,
                          GUIStyle* thumb, GUIStyle* leftButton, GUIStyle* rightButton, bool horizontal);
    // A held arrow steps on its first repaint, again 250 ms later, then every 30 ms.
    static bool ScrollerRepeatButton(int32_t scrollerID, Rect rect, GUIStyle* style);

    // A view rectangle seen through the position with scroll bars as needed; what is drawn until the end
    // call is clipped to the position and shifted by the scroll position, which comes back corrected.
    static Vector2 BeginScrollViewCore(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal,
                                       bool alwaysShowVertical, GUIStyle* horizontalScrollbar,
                                       GUIStyle* verticalScrollbar, GUIStyle* background);
    // A wheel over the view moves it by 20 a notch from the next event on.
    static void EndScrollViewCore(bool handleScrollWheel);

    // A window at the rectangle, which the display's window list keeps under the id: on repaint its style
    // with the title over the rectangle, then its function in the window's own layout tree, sized to the
    // rectangle and drawn in the window's coordinates, clipped to it. Returns the rectangle. A text title
    // takes the current skin's window style.
    static Rect Window(int32_t id, Rect clientRect, WindowDrawCallback* func, pravix::String* text);
    static Rect Window(int32_t id, Rect clientRect, WindowDrawCallback* func, GUIContent* title, GUIStyle* style);

    // Called by the window manager by this name to draw one window: the window's own layout tree and skin
    // while its function runs; on a Layout event a forced size becomes the window root's fixed size.
    PRAVIX_STATIC_MESSAGE(void, CallWindowDelegate, WindowDrawCallback* func, int32_t id, GUISkin* skin,
                          int32_t forceRect, float width, float height, GUIStyle* style);

    // The control-id hints of repeat buttons, sliders and scroll views: hash codes of fixed names.
    static int32_t RepeatButtonHint();
    static int32_t SliderHint();
    static int32_t ScrollViewHint();

    static inline float s_ScrollStep = 10.0f;
    static inline int32_t s_LastScrollerId = 0;
    // On the clock of GUIClock, in milliseconds.
    static inline double s_NextRepeatTime = 0.0;
    static inline int32_t s_TroughSide = 0;
    // The open scroll views, innermost last.
    static pravix::List<pravix::Ref<GUIScrollViewState>>* ScrollViewStack();

private:
    static inline pravix::Ref<GUISkin> s_CurrentSkin;
    static inline pravix::Ref<pravix::List<pravix::Ref<GUIScrollViewState>>> s_ScrollViewStack;
};

using GUIWindowDrawCallbackDelegate = NamedDelegate<GUI::WindowDrawCallback, void, int32_t>;

// TessalyEngine.GUI/WindowDrawCallback: what draws a window's contents, given the window's id.
class GUI::WindowDrawCallback : public GUIWindowDrawCallbackDelegate
{
    PRAVIX_OBJECT(WindowDrawCallback, GUIWindowDrawCallbackDelegate)
public:
    WindowDrawCallback() = default;
};
} // namespace TessalyEngine

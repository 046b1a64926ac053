#pragma once
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/GUIUtility.h"
#include "managed/engine/Matrix4x4.h"
#include "managed/engine/Rect.h"

namespace TessalyEngine
{
class GUIContent;
class GUISkin;
class GUIStyle;

// TessalyEngine.GUI: the immediate-mode GUI's entry class; so far its skin, colour, labels and buttons.
class GUI
{
public:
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

    // The control-id hints of repeat buttons, sliders and scroll views: hash codes of fixed names.
    static int32_t RepeatButtonHint();

private:
    static inline pravix::Ref<GUISkin> s_CurrentSkin;
};
} // namespace TessalyEngine

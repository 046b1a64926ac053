#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Vector2.h"

namespace TessalyEngine
{
class GUIContent;
class GUIStyle;
class TouchScreenKeyboard;

// TessalyEngine.TextEditor: the editing state of one GUI text field: its text, the cursor and the other
// end of the selection (in either order), and editing and the copy buffer on them. Indices stay within
// 0 .. text length.
class TextEditor : public pravix::Object
{
    PRAVIX_OBJECT(TextEditor, pravix::Object)
public:
    TextEditor();

    pravix::String* GetText();
    void SetText(pravix::String* value);
    int32_t GetCursorIndex() const { return m_CursorIndex; }
    // Marks the cursor for scrolling into view when it moved.
    void SetCursorIndex(int32_t value);
    int32_t GetSelectIndex() const { return m_SelectIndex; }
    void SetSelectIndex(int32_t value);
    void ClearCursorPos();

    // A multiline field starts with the cursor at the start, a single line with everything selected.
    void OnFocus();
    void SelectAll();
    // False when nothing is selected.
    bool DeleteSelection();
    void ReplaceSelection(pravix::String* replacement);
    // Nothing for an empty selection or a password field.
    void Copy();
    // Over the selection; a single line takes line breaks as spaces. False for an empty copy buffer.
    bool Paste();

    PRAVIX_FIELD(keyboardOnScreen, pravix::kFieldPublic, pravix::Ref<TouchScreenKeyboard>);
    PRAVIX_FIELD(controlID, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(style, pravix::kFieldPublic, pravix::Ref<GUIStyle>);
    PRAVIX_FIELD(multiline, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(hasHorizontalCursorPos, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(isPasswordField, pravix::kFieldPublic, bool) = false;

private:
    int32_t ClampToText(int32_t index);

    PRAVIX_FIELD(m_HasFocus, pravix::kFieldPrivate, bool) = false;

public:
    PRAVIX_FIELD(scrollOffset, pravix::kFieldPublic, Vector2);

private:
    PRAVIX_FIELD(m_Content, pravix::kFieldPrivate, pravix::Ref<GUIContent>);
    PRAVIX_FIELD(m_CursorIndex, pravix::kFieldPrivate, int32_t) = 0;
    PRAVIX_FIELD(m_SelectIndex, pravix::kFieldPrivate, int32_t) = 0;
    PRAVIX_FIELD(m_RevealCursor, pravix::kFieldPrivate, bool) = false;
    PRAVIX_FIELD(m_iAltCursorPos, pravix::kFieldPrivate, int32_t) = -1;
};
} // namespace TessalyEngine

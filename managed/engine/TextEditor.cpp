#include "managed/engine/TextEditor.h"
#include "managed/engine/EngineClass.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/StringView.h"
#include "managed/engine/GUIContent.h"
#include "managed/engine/GUIStyle.h"
#include "managed/engine/GUIUtility.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/TouchScreenKeyboard.h"

ENGINE_CLASS(TextEditor, pravix::Object) {}

namespace TessalyEngine
{
namespace
{
pravix::String* Cut(pravix::String* text, int32_t from, int32_t to)
{
    return pravix::String::Concat(text->Substring(0, from), text->Substring(to, text->Length() - to));
}

// A single line takes each line break as one space, a carriage return and line feed pair included.
pravix::String* LineBreaksAsSpaces(pravix::String* text)
{
    const std::u16string_view view = text->View();
    std::u16string flat;
    flat.reserve(view.size());
    for (size_t at = 0; at < view.size(); ++at)
    {
        const char16_t unit = view[at];
        if (unit == u'\r' && at + 1 < view.size() && view[at + 1] == u'\n')
            ++at;
        flat.push_back(unit == u'\r' || unit == u'\n' ? u' ' : unit);
    }
    return pravix::String::FromUTF16(flat);
}
} // namespace

TextEditor::TextEditor() : style(GUIStyle::GetEmptyStyle()), m_Content(pravix::New<GUIContent>()) {}

pravix::String* TextEditor::GetText()
{
    return m_Content->GetText();
}

void TextEditor::SetText(pravix::String* value)
{
    m_Content->SetText(value);
    m_CursorIndex = ClampToText(m_CursorIndex);
    m_SelectIndex = ClampToText(m_SelectIndex);
}

int32_t TextEditor::ClampToText(int32_t index)
{
    return Mathf::ClampRange(index, 0, pravix::Ref<pravix::String>(GetText())->Length());
}

void TextEditor::SetCursorIndex(int32_t value)
{
    const int32_t previous = m_CursorIndex;
    m_CursorIndex = ClampToText(value);
    if (m_CursorIndex != previous)
        m_RevealCursor = true;
}

void TextEditor::SetSelectIndex(int32_t value)
{
    m_SelectIndex = ClampToText(value);
}

void TextEditor::ClearCursorPos()
{
    hasHorizontalCursorPos = false;
    m_iAltCursorPos = -1;
}

void TextEditor::OnFocus()
{
    if (multiline)
    {
        SetSelectIndex(0);
        SetCursorIndex(0);
    }
    else
    {
        SelectAll();
    }
    m_HasFocus = true;
}

void TextEditor::SelectAll()
{
    SetCursorIndex(0);
    SetSelectIndex(pravix::Ref<pravix::String>(GetText())->Length());
    ClearCursorPos();
}

bool TextEditor::DeleteSelection()
{
    if (m_CursorIndex == m_SelectIndex)
        return false;
    const pravix::Ref<pravix::String> text = GetText();
    if (m_CursorIndex < m_SelectIndex)
    {
        m_Content->SetText(Cut(text, m_CursorIndex, m_SelectIndex));
        SetSelectIndex(m_CursorIndex);
    }
    else
    {
        m_Content->SetText(Cut(text, m_SelectIndex, m_CursorIndex));
        SetCursorIndex(m_SelectIndex);
    }
    ClearCursorPos();
    return true;
}

void TextEditor::ReplaceSelection(pravix::String* replacement)
{
    DeleteSelection();
    if (replacement == nullptr)
        pravix::Throw(pravix::NewObject<pravix::ArgumentNullException>(pravix::Str("value")));
    const pravix::Ref<pravix::String> text = GetText();
    m_Content->SetText(pravix::String::Concat(pravix::String::Concat(text->Substring(0, m_CursorIndex), replacement),
                                              text->Substring(m_CursorIndex, text->Length() - m_CursorIndex)));
    const int32_t index = m_CursorIndex + replacement->Length();
    SetCursorIndex(index);
    SetSelectIndex(index);
    ClearCursorPos();
}

void TextEditor::Copy()
{
    if (m_CursorIndex == m_SelectIndex || isPasswordField)
        return;
    const int32_t from = std::min(m_CursorIndex, m_SelectIndex);
    const int32_t to = std::max(m_CursorIndex, m_SelectIndex);
    GUIUtility::SetSystemCopyBuffer(pravix::Ref<pravix::String>(GetText())->Substring(from, to - from));
}

bool TextEditor::Paste()
{
    const pravix::Ref<pravix::String> pasted = GUIUtility::GetSystemCopyBuffer();
    if (pasted->Length() == 0)
        return false;
    ReplaceSelection(multiline ? pasted.Get() : LineBreaksAsSpaces(pasted));
    return true;
}
} // namespace TessalyEngine

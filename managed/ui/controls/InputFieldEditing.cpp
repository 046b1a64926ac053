// Character validation, key processing and caret movement of the input field.
#include <algorithm>
#include <string_view>

#include "Platform/Pravix/CultureInfo.h"
#include "Platform/Pravix/StringView.h"
#include "managed/engine/SystemInfo.h"
#include "managed/ui/controls/InputField.h"

namespace TessalyEngine::UI
{
namespace
{
constexpr std::u16string_view kEmailSpecialCharacters = u"!#$%&'*+-/=?^_`{|}~";

bool IsAsciiLetterOrDigit(char16_t ch)
{
    return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9');
}

// Only cased letters can be told apart without a character database.
bool IsUpperLetter(char16_t ch)
{
    return pravix::CultureInfo::InvariantCulture()->ToLower(ch) != ch;
}
bool IsLowerLetter(char16_t ch)
{
    return pravix::CultureInfo::InvariantCulture()->ToUpper(ch) != ch;
}

// The characters either side of an insertion at index, or the given stand-ins for an empty text.
void Neighbours(std::u16string_view text, int32_t index, char16_t emptyBefore, char16_t emptyAfter, char16_t& before,
                char16_t& after)
{
    if (text.empty())
    {
        before = emptyBefore;
        after = emptyAfter;
        return;
    }
    const auto last = static_cast<int32_t>(text.size()) - 1;
    before = text[std::clamp(index, 0, last)];
    after = text[std::clamp(index + 1, 0, last)];
}
} // namespace

char16_t InputField::ValidateCharacter(pravix::String* text, int32_t index, char16_t ch)
{
    if (m_CharacterValidation == InputValidation::None || !GetEnabled())
        return ch;
    const std::u16string_view units = text != nullptr ? text->View() : std::u16string_view();
    switch (m_CharacterValidation)
    {
    case InputValidation::Integer:
    case InputValidation::Decimal:
    {
        // Nothing may go before a leading minus.
        if (index == 0 && !units.empty() && units[0] == u'-')
            return 0;
        if (ch >= u'0' && ch <= u'9')
            return ch;
        if (ch == u'-' && (index == 0 || GetCaretPositionInternal() == 0 || GetCaretSelectPositionInternal() == 0))
            return ch;
        if (ch == u'.' && m_CharacterValidation == InputValidation::Decimal && units.find(u'.') == units.npos)
            return ch;
        return 0;
    }
    case InputValidation::Alphanumeric:
        return IsAsciiLetterOrDigit(ch) ? ch : 0;
    case InputValidation::Name:
    {
        char16_t before, after;
        Neighbours(units, index, u' ', u'\n', before, after);
        if (IsLowerLetter(ch))
            return before == u' ' ? pravix::CultureInfo::InvariantCulture()->ToUpper(ch) : ch;
        if (IsUpperLetter(ch))
            return before != u' ' && before != u'\'' ? pravix::CultureInfo::InvariantCulture()->ToLower(ch) : ch;
        if (ch == u' ')
            return before != u' ' && before != u'\'' && after != u' ' && after != u'\'' ? ch : 0;
        if (ch == u'\'')
            return before != u' ' && before != u'\'' && after != u'\'' && units.find(u'\'') == units.npos ? ch : 0;
        return 0;
    }
    case InputValidation::EmailAddress:
    {
        if (IsAsciiLetterOrDigit(ch))
            return ch;
        if (ch == u'@')
            return units.find(u'@') == units.npos ? ch : 0;
        if (kEmailSpecialCharacters.find(ch) != kEmailSpecialCharacters.npos)
            return ch;
        if (ch == u'.')
        {
            char16_t before, after;
            Neighbours(units, index, u' ', u' ', before, after);
            return before != u'.' && after != u'.' ? ch : 0;
        }
        return 0;
    }
    default:
        return ch;
    }
}

char16_t InputField::Checked(pravix::String* text, int32_t index, char16_t ch)
{
    if (m_OnValidateInput != nullptr)
        return m_OnValidateInput->Invoke(text, index, ch);
    if (m_CharacterValidation != InputValidation::None)
        return ValidateCharacter(text, index, ch);
    return ch;
}

bool InputField::IsValidChar(char16_t ch)
{
    if (ch == 127)
        return false;
    if (ch == u'\t' || ch == u'\n')
        return true;
    return m_TextComponent != nullptr && m_TextComponent->GetFont()->HasCharacter(ch);
}

InputEditResult InputField::ProcessKey(Event* event)
{
    const int32_t modifiers = event->GetModifiers();
    constexpr int32_t kShift = 1, kControl = 2, kAlt = 4, kCommand = 8;
    const bool ctrl = (modifiers & (SystemInfo::GetOperatingSystemFamily() == 1 ? kCommand : kControl)) != 0;
    const bool shift = (modifiers & kShift) != 0;
    const bool ctrlOnly = ctrl && (modifiers & (kShift | kAlt)) == 0;
    switch (event->GetKeyCode())
    {
    case 8:
        DeleteBackward();
        return InputEditResult::Continue;
    case 127:
        DeleteForward();
        return InputEditResult::Continue;
    case 278:
        MoveTextStart(shift);
        return InputEditResult::Continue;
    case 279:
        MoveTextEnd(shift);
        return InputEditResult::Continue;
    case 97:
        if (!ctrlOnly)
            break;
        SelectAll();
        return InputEditResult::Continue;
    case 99:
    case 120:
        if (!ctrlOnly)
            break;
        SetClipboard(m_InputType == InputEntryType::Password ? pravix::String::Empty() : GetSelectedString());
        if (event->GetKeyCode() == 120 && !m_ReadOnly)
        {
            DeleteSelection();
            SendValueChanged();
            UpdateLabel();
        }
        return InputEditResult::Continue;
    case 118:
        if (!ctrlOnly)
            break;
        AppendString(GetClipboard());
        return InputEditResult::Continue;
    case 276:
        MoveLeft(shift, ctrl);
        return InputEditResult::Continue;
    case 275:
        MoveRight(shift, ctrl);
        return InputEditResult::Continue;
    case 273:
        MoveUp(shift, true);
        return InputEditResult::Continue;
    case 274:
        MoveDown(shift, true);
        return InputEditResult::Continue;
    case 13:
    case 271:
        if (m_LineType == InputLineType::MultiLineNewline)
            break;
        return InputEditResult::Finish;
    case 27:
        m_WasCanceled = true;
        return InputEditResult::Finish;
    default:
        break;
    }
    char16_t ch = event->GetCharacter();
    if (m_LineType == InputLineType::SingleLine)
    {
        if (ch == u'\t' || ch == u'\n' || ch == u'\r')
            return InputEditResult::Continue;
        if (ch == 3)
            ch = u'\n';
    }
    else if (ch == u'\r' || ch == 3)
        ch = u'\n';
    if (IsValidChar(ch))
        AppendCharacter(ch);
    if (ch == 0 && CompositionLength() > 0)
        UpdateLabel();
    return InputEditResult::Continue;
}

void InputField::AppendString(pravix::String* text)
{
    if (m_ReadOnly || !InPlaceEditing() || text == nullptr)
        return;
    // The text may change under the loop through the callback; read a copy.
    const std::u16string units(text->View());
    for (const char16_t ch : units)
        if (ch >= u' ' || ch == u'\t' || ch == u'\n' || ch == u'\r')
            AppendCharacter(ch);
}

void InputField::AppendCharacter(char16_t ch)
{
    if (m_ReadOnly || !InPlaceEditing())
        return;
    ch = Checked(m_Text, GetCaretPositionInternal(), ch);
    if (ch == 0)
        return;
    InsertCharacter(ch);
}

void InputField::InsertCharacter(char16_t ch)
{
    if (m_ReadOnly)
        return;
    DeleteSelection();
    if (m_CharacterLimit > 0 && Length() >= m_CharacterLimit)
        return;
    std::u16string units = Units();
    units.insert(units.begin() + std::clamp(m_CaretPosition, 0, Length()), ch);
    Store(units);
    const int32_t caret = GetCaretPositionInternal() + 1;
    SetCaretPositionInternal(caret);
    SetCaretSelectPositionInternal(caret);
    SendValueChanged();
}

void InputField::DeleteSelection()
{
    if (m_ReadOnly || !HasSelection())
        return;
    const int32_t from = std::min(m_CaretPosition, m_CaretSelectPosition);
    const int32_t to = std::max(m_CaretPosition, m_CaretSelectPosition);
    Store(Units().erase(from, to - from));
    m_CaretPosition = m_CaretSelectPosition = from;
}

void InputField::DeleteBackward()
{
    if (m_ReadOnly)
        return;
    if (HasSelection())
        DeleteSelection();
    else if (m_CaretPosition > 0)
    {
        Store(Units().erase(m_CaretPosition - 1, 1));
        m_CaretPosition = m_CaretSelectPosition = m_CaretPosition - 1;
    }
    else
        return;
    SendValueChanged();
    UpdateLabel();
}

void InputField::DeleteForward()
{
    if (m_ReadOnly)
        return;
    if (HasSelection())
        DeleteSelection();
    else if (m_CaretPosition < Length())
        Store(Units().erase(m_CaretPosition, 1));
    else
        return;
    SendValueChanged();
    UpdateLabel();
}

void InputField::SelectAll()
{
    SetCaretPositionInternal(Length());
    SetCaretSelectPositionInternal(0);
}

void InputField::SetCaretPosition(int32_t value)
{
    SetSelectionAnchor(value);
    SetSelectionFocus(value);
}

void InputField::SetSelectionAnchor(int32_t value)
{
    if (CompositionLength() == 0)
        m_CaretPosition = Clamped(value);
}

void InputField::SetSelectionFocus(int32_t value)
{
    if (CompositionLength() == 0)
        m_CaretSelectPosition = Clamped(value);
}

pravix::String* InputField::GetSelectedString() const
{
    if (!HasSelection())
        return pravix::String::Empty();
    const int32_t from =
        std::clamp(std::min(GetCaretPositionInternal(), GetCaretSelectPositionInternal()), 0, Length());
    const int32_t to = std::clamp(std::max(GetCaretPositionInternal(), GetCaretSelectPositionInternal()), 0, Length());
    return m_Text->Substring(from, to - from);
}

bool InputField::IsSelectionVisible() const
{
    const int32_t caret = GetCaretPositionInternal(), focus = GetCaretSelectPositionInternal();
    return m_DrawStart <= caret && m_DrawStart <= focus && caret <= m_DrawEnd && focus <= m_DrawEnd;
}

void InputField::MoveTextStart(bool shift)
{
    if (shift)
        SetCaretSelectPositionInternal(0);
    else
    {
        SetCaretPositionInternal(0);
        SetCaretSelectPositionInternal(GetCaretPositionInternal());
    }
    UpdateLabel();
}

void InputField::MoveTextEnd(bool shift)
{
    if (shift)
        SetCaretSelectPositionInternal(Length());
    else
    {
        SetCaretPositionInternal(Length());
        SetCaretSelectPositionInternal(GetCaretPositionInternal());
    }
    UpdateLabel();
}

int32_t InputField::NextWordStart() const
{
    const int32_t from = GetCaretSelectPositionInternal() + 1;
    if (from >= Length())
        return Length();
    const size_t found = m_Text->View().find_first_of(kWordSeparators, from);
    return found == std::u16string_view::npos ? Length() : static_cast<int32_t>(found) + 1;
}

int32_t InputField::PreviousWordStart() const
{
    const int32_t from = GetCaretSelectPositionInternal() - 2;
    if (from < 0)
        return 0;
    const size_t found = m_Text->View().find_last_of(kWordSeparators, from);
    return found == std::u16string_view::npos ? 0 : static_cast<int32_t>(found) + 1;
}

void InputField::MoveRight(bool shift, bool word)
{
    if (HasSelection() && !shift)
    {
        const int32_t later = std::max(GetCaretPositionInternal(), GetCaretSelectPositionInternal());
        SetCaretPositionInternal(later);
        SetCaretSelectPositionInternal(later);
        return;
    }
    const int32_t target = word ? NextWordStart() : GetCaretSelectPositionInternal() + 1;
    if (!shift)
        SetCaretPositionInternal(target);
    SetCaretSelectPositionInternal(target);
}

void InputField::MoveLeft(bool shift, bool word)
{
    if (HasSelection() && !shift)
    {
        const int32_t earlier = std::min(GetCaretPositionInternal(), GetCaretSelectPositionInternal());
        SetCaretPositionInternal(earlier);
        SetCaretSelectPositionInternal(earlier);
        return;
    }
    const int32_t target = word ? PreviousWordStart() : GetCaretSelectPositionInternal() - 1;
    if (!shift)
        SetCaretPositionInternal(target);
    SetCaretSelectPositionInternal(target);
}

void InputField::MoveDown(bool shift, bool toLast)
{
    if (HasSelection() && !shift)
    {
        const int32_t later = std::max(GetCaretPositionInternal(), GetCaretSelectPositionInternal());
        SetCaretPositionInternal(later);
        SetCaretSelectPositionInternal(later);
    }
    const int32_t target = IsMultiLine() ? CharacterOnLineBelow(GetCaretSelectPositionInternal(), toLast) : Length();
    if (!shift)
        SetCaretPositionInternal(target);
    SetCaretSelectPositionInternal(target);
}

void InputField::MoveUp(bool shift, bool toFirst)
{
    if (HasSelection() && !shift)
    {
        const int32_t earlier = std::min(GetCaretPositionInternal(), GetCaretSelectPositionInternal());
        SetCaretPositionInternal(earlier);
        SetCaretSelectPositionInternal(earlier);
    }
    const int32_t target = IsMultiLine() ? CharacterOnLineAbove(GetCaretSelectPositionInternal(), toFirst) : 0;
    if (!shift)
        SetCaretPositionInternal(target);
    SetCaretSelectPositionInternal(target);
}
} // namespace TessalyEngine::UI

// The input field's label: the part of the text that fits its box around the caret, and the line and
// character records it is fitted with.
#include <algorithm>

#include "Platform/Pravix/StringView.h"
#include "managed/engine/RectTransform.h"
#include "managed/ui/controls/InputField.h"

namespace TessalyEngine::UI
{
TextGenerator* InputField::GetInputTextGenerator()
{
    if (m_InputTextGenerator == nullptr)
        m_InputTextGenerator = pravix::NewObject<TextGenerator>();
    return m_InputTextGenerator;
}

void InputField::UpdateLabel()
{
    if (m_TextComponent == nullptr || TessalyEngine::Object::AreSame(m_TextComponent->GetFont(), nullptr) ||
        m_PreventFontCallback)
        return;
    m_PreventFontCallback = true;
    std::u16string full = Units();
    pravix::Ref<pravix::String> composition = GetCompositionString();
    if (composition->Length() > 0)
        full.insert(std::clamp(m_CaretPosition, 0, Length()), composition->View());
    std::u16string processed =
        m_InputType == InputEntryType::Password ? std::u16string(full.size(), m_AsteriskChar) : full;
    const bool empty = full.empty();
    if (m_Placeholder != nullptr)
        m_Placeholder->SetEnabled(empty);
    if (!IsFocused())
    {
        m_DrawStart = 0;
        m_DrawEnd = Length();
    }
    if (!empty)
    {
        TextGenerationSettings settings =
            m_TextComponent->GetGenerationSettings(m_TextComponent->GetRectTransform()->GetRect().GetSize());
        settings.generateOutOfBounds = true;
        GetInputTextGenerator()->PopulateWithErrors(pravix::String::FromUTF16(processed), settings, GetGameObject());
        FitDrawRangeToCaret(GetCaretSelectPositionInternal());
        const auto end = std::min<int32_t>(m_DrawEnd, static_cast<int32_t>(processed.size()));
        const int32_t start = std::clamp(m_DrawStart, 0, end);
        processed = processed.substr(start, end - start);
        SetCaretVisible();
    }
    m_TextComponent->SetText(pravix::String::FromUTF16(processed));
    MarkGeometryDirty();
    m_PreventFontCallback = false;
}

void InputField::FitDrawRangeToCaret(int32_t caret)
{
    TextGenerator* generator = GetInputTextGenerator();
    pravix::List<UILineInfo>* lines = generator->GetLines();
    const int32_t lineCount = generator->GetLineCount();
    if (lineCount <= 0)
        return;
    // The box the text was laid out in: this generator's own extents are those of the laid-out glyphs.
    const Vector2 extents = m_TextComponent->GetRectTransform()->GetRect().GetSize();
    if (IsMultiLine())
    {
        auto line = [&](int32_t i) -> const UILineInfo& { return (*lines)[i]; };
        const int32_t caretLine = LineOfCharacter(caret, generator);
        float bottom;
        int32_t start;
        if (caret > m_DrawEnd)
        {
            m_DrawEnd = LineEndPosition(generator, caretLine);
            bottom = line(caretLine).topY - static_cast<float>(line(caretLine).height);
            start = caretLine;
        }
        else
        {
            if (caret < m_DrawStart)
                m_DrawStart = LineStartPosition(generator, caretLine);
            start = LineOfCharacter(m_DrawStart, generator);
            int32_t end = start;
            const float top = line(start).topY;
            bottom = top - static_cast<float>(line(end).height);
            while (end < lineCount - 1)
            {
                bottom = line(end + 1).topY - static_cast<float>(line(end + 1).height);
                if (top - bottom > extents.y)
                    break;
                end++;
            }
            m_DrawEnd = LineEndPosition(generator, end);
        }
        while (start > 0 && line(start - 1).topY - bottom <= extents.y)
            start--;
        m_DrawStart = LineStartPosition(generator, start);
        return;
    }
    pravix::List<UICharInfo>* characters = generator->GetCharacters();
    const int32_t visible = generator->GetCharacterCountVisible();
    // A caret past the records (a text the generator cut short) finds no width there.
    const int32_t recorded = characters->Count();
    auto width = [&](int32_t i) { return i >= 0 && i < recorded ? (*characters)[i].charWidth : 0.0f; };
    m_DrawEnd = std::min(m_DrawEnd, visible);
    float used = 0.0f;
    if (caret > m_DrawEnd || (caret == m_DrawEnd && m_DrawStart > 0))
    {
        m_DrawEnd = caret;
        for (m_DrawStart = caret - 1; m_DrawStart >= 0; m_DrawStart--)
        {
            if (used + width(m_DrawStart) > extents.x)
                break;
            used += width(m_DrawStart);
        }
        m_DrawStart++;
    }
    else
    {
        if (caret < m_DrawStart)
            m_DrawStart = caret;
        m_DrawEnd = m_DrawStart;
    }
    while (m_DrawEnd < visible)
    {
        used += width(m_DrawEnd);
        if (used > extents.x)
            break;
        m_DrawEnd++;
    }
}

int32_t InputField::LineOfCharacter(int32_t index, TextGenerator* generator)
{
    const int32_t count = generator->GetLineCount();
    pravix::List<UILineInfo>* lines = generator->GetLines();
    for (int32_t i = 0; i < count - 1; i++)
        if ((*lines)[i + 1].startCharIdx > index)
            return i;
    return std::max(count - 1, 0);
}

int32_t InputField::LineStartPosition(TextGenerator* generator, int32_t line)
{
    const int32_t count = generator->GetLineCount();
    if (count <= 0)
        return 0;
    return (*generator->GetLines())[std::clamp(line, 0, count - 1)].startCharIdx;
}

int32_t InputField::LineEndPosition(TextGenerator* generator, int32_t line)
{
    line = std::max(line, 0);
    if (line + 1 < generator->GetLineCount())
        return (*generator->GetLines())[line + 1].startCharIdx - 1;
    return generator->GetCharacterCountVisible();
}

int32_t InputField::CharacterOnLineAbove(int32_t index, bool toFirst)
{
    TextGenerator* generator = GetInputTextGenerator();
    if (index >= generator->GetCharacterCount())
        return 0;
    pravix::List<UICharInfo>& characters = *generator->GetCharacters();
    const float x = characters[index].cursorPos.x;
    const int32_t line = LineOfCharacter(index, generator);
    if (line <= 0)
        return toFirst ? 0 : index;
    pravix::List<UILineInfo>& lines = *generator->GetLines();
    const int32_t end = lines[line].startCharIdx - 1;
    for (int32_t i = lines[line - 1].startCharIdx; i < end; i++)
        if (characters[i].cursorPos.x >= x)
            return i;
    return end;
}

int32_t InputField::CharacterOnLineBelow(int32_t index, bool toLast)
{
    TextGenerator* generator = GetInputTextGenerator();
    if (index >= generator->GetCharacterCountVisible())
        return Length();
    pravix::List<UICharInfo>& characters = *generator->GetCharacters();
    const float x = characters[index].cursorPos.x;
    const int32_t line = LineOfCharacter(index, generator);
    if (line + 1 >= generator->GetLineCount())
        return toLast ? Length() : index;
    const int32_t end = LineEndPosition(generator, line + 1);
    for (int32_t i = (*generator->GetLines())[line + 1].startCharIdx; i < end; i++)
        if (characters[i].cursorPos.x >= x)
            return i;
    return end;
}
} // namespace TessalyEngine::UI

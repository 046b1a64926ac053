#include "Runtime/IMGUI/Drawing/GUIStyleLayout.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/IMGUI/Events/GUIState.h"
#include "Runtime/TextRendering/BuiltinFont.h"
#include "Runtime/TextRendering/Font.h"

namespace guistylelayoutdetail
{
// Room to run on in directions that do not wrap.
constexpr float kUnbounded = 1.0e6f;

// One generator for every measure: its results are read before the next one starts.
TextRendering::TextGenerator s_Generator;

int32_t Horizontal(const RectOffset& offset)
{
    return offset.m_Left + offset.m_Right;
}

int32_t Vertical(const RectOffset& offset)
{
    return offset.m_Top + offset.m_Bottom;
}
} // namespace guistylelayoutdetail

namespace gsld = guistylelayoutdetail;

TextRendering::Font* GUIStyleLayout::GetFont() const
{
    if (auto* own = PPtr<TextRendering::Font>(m_Style.m_Font).Dereference())
        return own;
    if (auto* fallback = dynamic_cast<TextRendering::Font*>(GetGUIDefaultFont()))
        return fallback;
    return TextRendering::GetBuiltinFont();
}

float GUIStyleLayout::GetLineHeight() const
{
    TextRendering::Font* font = GetFont();
    if (font == nullptr || font->GetFace() == nullptr)
        return 0.0f;
    const int32_t size = m_Style.m_FontSize != 0 ? m_Style.m_FontSize : font->GetFontSize();
    return font->GetFace()->GetLineHeight(size);
}

const TextRendering::TextGenerator& GUIStyleLayout::Generate(std::u16string_view text, const Vector2f& box,
                                                             bool wrap) const
{
    TextRendering::TextGenerationSettings settings;
    settings.fontSize = m_Style.m_FontSize;
    settings.fontStyle = static_cast<FontStyle>(m_Style.m_FontStyle);
    settings.richText = m_Style.m_RichText != 0;
    settings.textAnchor = static_cast<TextAnchor>(m_Style.m_Alignment);
    settings.horizontalOverflow = wrap ? 0 : 1;
    settings.verticalOverflow = 1;
    settings.updateBounds = true;
    settings.generationExtents = box;
    settings.pivot = Vector2f(0.0f, 1.0f);
    uint32_t errors = 0;
    gsld::s_Generator.Populate(text, GetFont(), settings, errors);
    return gsld::s_Generator;
}

Vector2f GUIStyleLayout::TextExtent(std::u16string_view text, float wrapWidth, bool wrap) const
{
    const Rectf& extents =
        Generate(text, Vector2f(wrap ? wrapWidth : gsld::kUnbounded, gsld::kUnbounded), wrap).GetRectExtents();
    return Vector2f(extents.width, extents.height);
}

Rectf GUIStyleLayout::ContentRect(const Rectf& position) const
{
    const RectOffset& padding = m_Style.m_Padding;
    return Rectf(position.x + float(padding.m_Left) + m_Style.m_ContentOffset.x,
                 position.y + float(padding.m_Top) + m_Style.m_ContentOffset.y,
                 position.width - float(gsld::Horizontal(padding)), position.height - float(gsld::Vertical(padding)));
}

const TextRendering::TextGenerator& GUIStyleLayout::LayOutAt(const Rectf& position, const GUIContent& content,
                                                             Rectf& area) const
{
    area = ContentRect(position);
    return Generate(content.m_Text, Vector2f(area.width, area.height), m_Style.m_WordWrap != 0);
}

Vector2f GUIStyleLayout::CalcSize(const GUIContent& content) const
{
    const Vector2f text = TextExtent(content.m_Text, 0.0f, false);
    const RectOffset& padding = m_Style.m_Padding;
    return Vector2f(m_Style.m_FixedWidth != 0.0f ? m_Style.m_FixedWidth : text.x + float(gsld::Horizontal(padding)),
                    m_Style.m_FixedHeight != 0.0f ? m_Style.m_FixedHeight : text.y + float(gsld::Vertical(padding)));
}

Vector2f GUIStyleLayout::CalcSizeWithConstraints(const GUIContent& content, const Vector2f& maxSize) const
{
    Vector2f size = CalcSize(content);
    if (maxSize.x > 0.0f && size.x > maxSize.x)
    {
        size.x = maxSize.x;
        if (m_Style.m_WordWrap != 0)
            size.y = CalcHeight(content, size.x);
    }
    if (maxSize.y > 0.0f)
        size.y = std::min(size.y, maxSize.y);
    return size;
}

float GUIStyleLayout::CalcHeight(const GUIContent& content, float width) const
{
    if (m_Style.m_FixedHeight != 0.0f)
        return m_Style.m_FixedHeight;
    const RectOffset& padding = m_Style.m_Padding;
    const float inside = width - float(gsld::Horizontal(padding));
    return TextExtent(content.m_Text, inside, m_Style.m_WordWrap != 0).y + float(gsld::Vertical(padding));
}

void GUIStyleLayout::CalcMinMaxWidth(const GUIContent& content, float& minWidth, float& maxWidth) const
{
    if (m_Style.m_FixedWidth != 0.0f)
    {
        minWidth = maxWidth = m_Style.m_FixedWidth;
        return;
    }
    maxWidth = CalcSize(content).x;
    if (m_Style.m_WordWrap == 0)
    {
        minWidth = maxWidth;
        return;
    }
    float widestWord = 0.0f;
    const std::u16string_view text = content.m_Text;
    size_t start = 0;
    while (start <= text.size())
    {
        const size_t end = std::min(text.find_first_of(u" \n", start), text.size());
        if (end > start)
            widestWord = std::max(widestWord, TextExtent(text.substr(start, end - start), 0.0f, false).x);
        start = end + 1;
    }
    minWidth = widestWord + float(gsld::Horizontal(m_Style.m_Padding));
}

Vector2f GUIStyleLayout::GetCursorPixelPosition(const Rectf& position, const GUIContent& content, int32_t index) const
{
    const Rectf area = ContentRect(position);
    const auto& characters =
        Generate(content.m_Text, Vector2f(area.width, area.height), m_Style.m_WordWrap != 0).GetCharacters();
    if (characters.empty())
        return Vector2f(area.x, area.y);
    const auto last = static_cast<int32_t>(characters.size()) - 1;
    const TextCharacter& cursor = characters[std::clamp(index, 0, last)];
    return Vector2f(area.x + cursor.cursorPos.x, area.y - cursor.cursorPos.y);
}

int32_t GUIStyleLayout::GetCursorStringIndex(const Rectf& position, const GUIContent& content,
                                             const Vector2f& point) const
{
    const Rectf area = ContentRect(position);
    const TextRendering::TextGenerator& generator =
        Generate(content.m_Text, Vector2f(area.width, area.height), m_Style.m_WordWrap != 0);
    const auto& characters = generator.GetCharacters();
    const auto& lines = generator.GetLines();
    if (characters.empty() || lines.empty())
        return 0;
    // The generator's y runs up from the content's top.
    const float x = point.x - area.x;
    const float y = area.y - point.y;
    size_t line = 0;
    while (line + 1 < lines.size() && y <= lines[line].topY - float(lines[line].height))
        line++;
    const auto first = static_cast<size_t>(lines[line].startCharIdx);
    const size_t last =
        line + 1 < lines.size() ? static_cast<size_t>(lines[line + 1].startCharIdx) - 1 : characters.size() - 1;
    size_t nearest = first;
    for (size_t i = first; i <= last && i < characters.size(); i++)
    {
        if (std::fabs(characters[i].cursorPos.x - x) < std::fabs(characters[nearest].cursorPos.x - x))
            nearest = i;
    }
    return static_cast<int32_t>(nearest);
}

int32_t GUIStyleLayout::GetNumCharactersThatFitWithinWidth(std::u16string_view text, float width) const
{
    TextRendering::Font* font = GetFont();
    if (font == nullptr || font->GetFace() == nullptr)
        return 0;
    const int32_t size = m_Style.m_FontSize != 0 ? m_Style.m_FontSize : font->GetFontSize();
    return GetCharacterIndexAtOffset(*font->GetFace(), text, size, static_cast<FontStyle>(m_Style.m_FontStyle), width);
}

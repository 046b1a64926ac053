#include "Runtime/IMGUI/Drawing/GUIStyleLayout.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Graphics/Texture.h"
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

Vector2f GUIStyleLayout::ImageSize(const GUIContent& content) const
{
    const int32_t where = m_Style.m_ImagePosition;
    if (where != kImageLeft && where != kImageAbove && where != kImageOnly)
        return Vector2f(0.0f, 0.0f);
    const Texture* image = PPtr<Texture>(content.m_Image).Dereference();
    if (image == nullptr)
        return Vector2f(0.0f, 0.0f);
    return Vector2f(float(image->GetWidth()), float(image->GetHeight()));
}

Vector2f GUIStyleLayout::JoinImage(const Vector2f& image, const Vector2f& text) const
{
    if (image.x <= 0.0f || image.y <= 0.0f)
        return text;
    switch (m_Style.m_ImagePosition)
    {
    case kImageLeft:
        return Vector2f(image.x + text.x, std::max(image.y, text.y));
    case kImageAbove:
        return Vector2f(std::max(image.x, text.x), image.y + text.y);
    default:
        return image;
    }
}

GUIContentPlacement GUIStyleLayout::PlaceContent(const Rectf& position, const GUIContent& content) const
{
    const Rectf room = ContentRect(position);
    GUIContentPlacement placement{Rectf(room.x, room.y, 0.0f, 0.0f), room};
    Vector2f size = ImageSize(content);
    if (size.x <= 0.0f || size.y <= 0.0f)
        return placement;
    const float scale = std::min({1.0f, room.width / size.x, room.height / size.y});
    if (!(scale > 0.0f))
        return placement;
    size = Vector2f(size.x * scale, size.y * scale);
    // Anchors run upper left to lower right, three to a row.
    const int32_t anchor = std::clamp(m_Style.m_Alignment, 0, 8);
    const float dx = (room.width - size.x) * 0.5f * float(anchor % 3);
    const float dy = (room.height - size.y) * 0.5f * float(anchor / 3);
    switch (m_Style.m_ImagePosition)
    {
    case kImageLeft:
        placement.image = Rectf(room.x, room.y + dy, size.x, size.y);
        placement.text = Rectf(room.x + size.x, room.y, room.width - size.x, room.height);
        break;
    case kImageAbove:
        placement.image = Rectf(room.x + dx, room.y, size.x, size.y);
        placement.text = Rectf(room.x, room.y + size.y, room.width, room.height - size.y);
        break;
    default:
        placement.image = Rectf(room.x + dx, room.y + dy, size.x, size.y);
        break;
    }
    return placement;
}

const TextRendering::TextGenerator& GUIStyleLayout::LayOutAt(const Rectf& position, const GUIContent& content,
                                                             Rectf& area) const
{
    area = PlaceContent(position, content).text;
    return Generate(content.m_Text, Vector2f(area.width, area.height), m_Style.m_WordWrap != 0);
}

Vector2f GUIStyleLayout::CalcSize(const GUIContent& content) const
{
    const Vector2f text = ShowsText() ? TextExtent(content.m_Text, 0.0f, false) : Vector2f(0.0f, 0.0f);
    const Vector2f inside = JoinImage(ImageSize(content), text);
    const RectOffset& padding = m_Style.m_Padding;
    return Vector2f(m_Style.m_FixedWidth != 0.0f ? m_Style.m_FixedWidth : inside.x + float(gsld::Horizontal(padding)),
                    m_Style.m_FixedHeight != 0.0f ? m_Style.m_FixedHeight : inside.y + float(gsld::Vertical(padding)));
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
    const Vector2f image = ImageSize(content);
    float inside = width - float(gsld::Horizontal(padding));
    if (m_Style.m_ImagePosition == kImageLeft)
        inside -= image.x;
    const float text = ShowsText() ? TextExtent(content.m_Text, inside, m_Style.m_WordWrap != 0).y : 0.0f;
    return JoinImage(image, Vector2f(0.0f, text)).y + float(gsld::Vertical(padding));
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
    const std::u16string_view text = ShowsText() ? std::u16string_view(content.m_Text) : std::u16string_view();
    size_t start = 0;
    while (start <= text.size())
    {
        const size_t end = std::min(text.find_first_of(u" \n", start), text.size());
        if (end > start)
            widestWord = std::max(widestWord, TextExtent(text.substr(start, end - start), 0.0f, false).x);
        start = end + 1;
    }
    minWidth = JoinImage(ImageSize(content), Vector2f(widestWord, 0.0f)).x + float(gsld::Horizontal(m_Style.m_Padding));
}

Vector2f GUIStyleLayout::GetCursorPixelPosition(const Rectf& position, const GUIContent& content, int32_t index) const
{
    const Rectf area = PlaceContent(position, content).text;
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
    const Rectf area = PlaceContent(position, content).text;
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

#include "Runtime/TextRendering/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace
{
struct PendingLine
{
    int32_t start = 0;
    float width = 0.0f;
};

struct LineBreaking
{
    // Per character: x within its line, and the line.
    std::vector<float> x;
    std::vector<int32_t> line;
    std::vector<float> advance;
    std::vector<PendingLine> lines;
};

LineBreaking BreakLines(const FontFace& face, std::u16string_view text, int32_t size, FontStyle style, bool wrap,
                        float boxWidth)
{
    LineBreaking result;
    const size_t count = text.size();
    result.x.resize(count + 1);
    result.line.resize(count + 1);
    result.advance.resize(count + 1, 0.0f);
    result.lines.push_back({});
    float x = 0.0f;
    int32_t lastSpace = -1;
    for (size_t i = 0; i < count; ++i)
    {
        const int32_t index = static_cast<int32_t>(i);
        PendingLine& current = result.lines.back();
        const char16_t character = text[i];
        if (character == u'\n')
        {
            result.x[i] = x;
            result.line[i] = static_cast<int32_t>(result.lines.size()) - 1;
            current.width = x;
            result.lines.push_back({index + 1, 0.0f});
            x = 0.0f;
            lastSpace = -1;
            continue;
        }
        const float advance = face.GetAdvance(character, size, style);
        if (wrap && x + advance > boxWidth && index > current.start && character != u' ')
        {
            if (lastSpace >= current.start)
            {
                // The words after the last space move down; the space ends the line it is on.
                current.width = result.x[static_cast<size_t>(lastSpace)];
                const int32_t start = lastSpace + 1;
                const float shift = start < index ? result.x[static_cast<size_t>(start)] : x;
                result.lines.push_back({start, 0.0f});
                for (int32_t j = start; j < index; ++j)
                {
                    result.x[static_cast<size_t>(j)] -= shift;
                    result.line[static_cast<size_t>(j)] = static_cast<int32_t>(result.lines.size()) - 1;
                }
                x -= shift;
            }
            else
            {
                current.width = x;
                result.lines.push_back({index, 0.0f});
                x = 0.0f;
            }
            lastSpace = -1;
        }
        result.x[i] = x;
        result.line[i] = static_cast<int32_t>(result.lines.size()) - 1;
        result.advance[i] = advance;
        x += advance;
        if (character == u' ')
            lastSpace = index;
    }
    result.x[count] = x;
    result.line[count] = static_cast<int32_t>(result.lines.size()) - 1;
    result.lines.back().width = x;
    return result;
}

bool Fits(const LineBreaking& breaking, float lineAdvance, const Vector2f& extents)
{
    const float height = lineAdvance * static_cast<float>(breaking.lines.size());
    const bool narrow = std::all_of(breaking.lines.begin(), breaking.lines.end(),
                                    [&](const PendingLine& line) { return line.width <= extents.x; });
    return narrow && height <= extents.y;
}
} // namespace

TextLayout LayOutText(const FontFace& face, std::u16string_view text, const TextLayoutSettings& settings)
{
    const bool wrap = settings.horizontalOverflow == 0;
    int32_t size = settings.fontSize;
    LineBreaking breaking;
    if (settings.bestFit)
    {
        const int32_t low = std::max(1, std::min(settings.bestFitMinSize, settings.bestFitMaxSize));
        for (size = std::max(low, settings.bestFitMaxSize); size >= low; --size)
        {
            breaking = BreakLines(face, text, size, settings.style, wrap, settings.extents.x);
            if (size == low || Fits(breaking, face.GetLineHeight(size) * settings.lineSpacing, settings.extents))
                break;
        }
    }
    else
        breaking = BreakLines(face, text, size, settings.style, wrap, settings.extents.x);

    const float faceLineHeight = face.GetLineHeight(size);
    const float lineAdvance = faceLineHeight * settings.lineSpacing;
    const float totalHeight = lineAdvance * static_cast<float>(breaking.lines.size());
    const float horizontal = static_cast<float>(settings.anchor % 3) * 0.5f;
    const float vertical = static_cast<float>(settings.anchor / 3) * 0.5f;
    const float boxLeft = -settings.pivot.x * settings.extents.x;
    const float boxTop = (1.0f - settings.pivot.y) * settings.extents.y;
    const float blockTop = boxTop - (settings.extents.y - totalHeight) * vertical;

    TextLayout layout;
    layout.fontSize = size;
    std::vector<float> lineLeft;
    float left = 0.0f;
    float right = 0.0f;
    for (size_t i = 0; i < breaking.lines.size(); ++i)
    {
        const PendingLine& pending = breaking.lines[i];
        const float lineX = boxLeft + (settings.extents.x - pending.width) * horizontal;
        lineLeft.push_back(lineX);
        left = i == 0 ? lineX : std::min(left, lineX);
        right = i == 0 ? lineX + pending.width : std::max(right, lineX + pending.width);
        layout.lines.push_back({pending.start, static_cast<int32_t>(std::lround(lineAdvance)),
                                blockTop - lineAdvance * static_cast<float>(i)});
    }
    for (size_t i = 0; i < breaking.x.size(); ++i)
    {
        const size_t line = static_cast<size_t>(breaking.line[i]);
        layout.characters.push_back(
            {Vector2f(lineLeft[line] + breaking.x[i], layout.lines[line].topY), breaking.advance[i]});
    }
    layout.extents = Rectf(left, blockTop - totalHeight, right - left, totalHeight);
    return layout;
}

int32_t GetCharacterIndexAtOffset(const FontFace& face, std::u16string_view text, int32_t size, FontStyle style,
                                  float offset)
{
    float x = 0.0f;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const float advance = face.GetAdvance(text[i], size, style);
        if (advance <= 0.0f)
            return -1;
        x += advance;
        if (offset < x)
            return static_cast<int32_t>(i);
    }
    return static_cast<int32_t>(text.size());
}

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "Platform/Pravix/StringView.h"
#include "managed/engine/Vector3.h"
#include "managed/game/uitoolkit/fonts/UIFont.h"
#include "managed/game/uitoolkit/text/KiteText.h"
#include "managed/game/uitoolkit/text/KiteTextRounding.h"

namespace Game
{
using TessalyEngine::Vector3;

namespace
{
// The walk the three position passes share: line feeds, control characters, codes and widths as the
// printing pass sees them.
struct PositionWalk
{
    pravix::String* text;
    int32_t length;
    float x = 0.0f;
    float y = 0.0f;
    char16_t prev = 0;

    explicit PositionWalk(pravix::String* source)
        : text(pravix::String::IsNullOrEmpty(source)
                   ? pravix::String::FromUTF16(std::u16string_view(KiteText::kEmptyTextPlaceholder))
                   : source),
          length(text->Length())
    {
        KiteText::RequestCharacters(text);
    }

    void Align(KiteText::VertexList* list, int32_t& lineStart, int32_t perCharacter) const
    {
        if (KiteText::alignment != KiteText::kAlignLeft && lineStart < list->count)
        {
            KiteText::AlignLine(list, lineStart, x - KiteText::scaledSpacingX, perCharacter);
            lineStart = list->count;
        }
    }

    // True when character i is a code or a control character, which the passes step over; i then
    // points at the code's last character.
    bool Skip(int32_t& i)
    {
        const char16_t ch = (*text)[i];
        if (ch < u' ')
        {
            prev = 0;
            return true;
        }
        int32_t index = i;
        if (KiteText::embeddedCodes && KiteText::ParseEmbeddedCode(text, index))
        {
            i = index - 1;
            return true;
        }
        return false;
    }

    // The character's width, 0 when it has none; a symbol moves i to its sequence's last character.
    float Width(int32_t& i, bool& isSymbol)
    {
        isSymbol = false;
        KiteFontSymbol* symbol = KiteText::symbolsActive ? KiteText::FindSymbolAt(text, i, length) : nullptr;
        if (symbol != nullptr)
        {
            isSymbol = true;
            i += std::min(symbol->GetLength(), length - i) - 1;
            return static_cast<float>(symbol->GetAdvance()) * KiteText::fontScale;
        }
        return KiteText::MeasureGlyph((*text)[i], prev);
    }

    void Advance(char16_t ch, bool isSymbol) { prev = isSymbol ? 0 : ch; }
};

float HalfHeight()
{
    return static_cast<float>(KiteText::fontSize) * KiteText::fontScale * 0.5f;
}

float FullHeight()
{
    return static_cast<float>(KiteText::fontSize) * KiteText::fontScale;
}

void AddQuad(KiteText::VertexList* list, float x0, float x1, float bottom, float top)
{
    list->Add(Vector3(x0, bottom, 0.0f));
    list->Add(Vector3(x0, top, 0.0f));
    list->Add(Vector3(x1, top, 0.0f));
    list->Add(Vector3(x1, bottom, 0.0f));
}
} // namespace

void KiteText::EmitBoundaryPoints(pravix::String* text, VertexList* verts, IndexList* indices)
{
    PositionWalk walk(text);
    const float half = HalfHeight();
    int32_t lineStart = verts->count;
    for (int32_t i = 0; i < walk.length; i++)
    {
        const char16_t ch = (*walk.text)[i];
        verts->Add(Vector3(walk.x, -walk.y - half, 0.0f));
        indices->Add(i);
        if (ch == u'\n')
        {
            walk.Align(verts, lineStart, 1);
            walk.prev = 0;
            walk.y += lineHeight;
            walk.x = 0.0f;
            continue;
        }
        if (walk.Skip(i))
            continue;
        const int32_t first = i;
        bool isSymbol = false;
        float w = walk.Width(i, isSymbol);
        if (w == 0.0f)
            continue;
        w += scaledSpacingX;
        float nx = walk.x + w;
        if (RoundHalfEven(nx) > static_cast<float>(wrapWidth))
        {
            if (walk.x == 0.0f)
                return;
            walk.Align(verts, lineStart, 1);
            walk.y += lineHeight;
            nx = w;
        }
        verts->Add(Vector3(nx, -walk.y - half, 0.0f));
        indices->Add(first + 1);
        walk.x = nx;
        walk.Advance(ch, isSymbol);
    }
    walk.Align(verts, lineStart, 1);
}

void KiteText::EmitCharacterBoxes(pravix::String* text, VertexList* verts, IndexList* indices)
{
    PositionWalk walk(text);
    const float full = FullHeight();
    int32_t lineStart = verts->count;
    for (int32_t i = 0; i < walk.length; i++)
    {
        const char16_t ch = (*walk.text)[i];
        if (ch == u'\n')
        {
            walk.Align(verts, lineStart, 2);
            walk.prev = 0;
            walk.y += lineHeight;
            walk.x = 0.0f;
            continue;
        }
        if (walk.Skip(i))
            continue;
        const int32_t first = i;
        bool isSymbol = false;
        float w = walk.Width(i, isSymbol);
        if (w == 0.0f)
            continue;
        w += scaledSpacingX;
        const float nx = walk.x + w;
        if (RoundHalfEven(nx) > static_cast<float>(wrapWidth))
        {
            if (walk.x == 0.0f)
                return;
            walk.Align(verts, lineStart, 2);
            walk.prev = 0;
            walk.y += lineHeight;
            walk.x = 0.0f;
            // The same character again, at the start of the new line.
            i = first - 1;
            continue;
        }
        indices->Add(first);
        verts->Add(Vector3(walk.x, -walk.y - full, 0.0f));
        verts->Add(Vector3(nx, -walk.y, 0.0f));
        walk.x = nx;
        walk.Advance(ch, isSymbol);
    }
    walk.Align(verts, lineStart, 2);
}

int32_t KiteText::CharacterAtExactPosition(VertexList* verts, IndexList* indices, float x, float y)
{
    const int32_t boxes = std::min(indices->count, verts->count / 2);
    for (int32_t k = 0; k < boxes; k++)
    {
        const Vector3 a = verts->GetAt(2 * k);
        const Vector3 b = verts->GetAt(2 * k + 1);
        if (a.x <= x && x <= b.x && a.y <= y && y <= b.y)
            return indices->GetAt(k);
    }
    return 0;
}

int32_t KiteText::CharacterNearestPosition(VertexList* verts, IndexList* indices, float x, float y)
{
    const int32_t markers = std::min(indices->count, verts->count);
    if (markers == 0)
        return 0;
    int32_t best = 0;
    float bestDy = std::numeric_limits<float>::max();
    float bestDx = std::numeric_limits<float>::max();
    for (int32_t k = 0; k < markers; k++)
    {
        const Vector3 v = verts->GetAt(k);
        const float dy = std::fabs(y - v.y);
        if (dy > bestDy)
            continue;
        const float dx = std::fabs(x - v.x);
        if (dy < bestDy)
        {
            best = k;
            bestDy = dy;
            bestDx = dx;
        }
        else if (dx < bestDx)
        {
            best = k;
            bestDx = dx;
        }
    }
    return indices->GetAt(best);
}

void KiteText::EmitCaretAndHighlight(pravix::String* text, int32_t start, int32_t end, VertexList* caret,
                                     VertexList* highlight)
{
    PositionWalk walk(text);
    const float full = FullHeight();
    const int32_t selStart = std::min(start, end);
    const int32_t selEnd = std::max(start, end);
    int32_t caretStart = caret != nullptr ? caret->count : 0;
    int32_t highlightStart = highlight != nullptr ? highlight->count : 0;
    bool open = false;
    Vector3 pendingTop;
    Vector3 pendingBottom;
    bool caretPlaced = false;
    bool caretInUse = caret != nullptr;

    auto placeCaret = [&]
    {
        AddQuad(caret, walk.x - 1.0f, walk.x + 1.0f, -walk.y - full, -walk.y);
        caretPlaced = true;
    };
    auto selected = [&](int32_t i) { return selStart <= i && i < selEnd; };
    // Ends the highlight's line: the open quad gets its right edge, or a selected character at the end
    // of the line a thin quad of its own.
    auto endHighlightLine = [&](int32_t i)
    {
        if (open)
        {
            highlight->Add(pendingTop);
            highlight->Add(pendingBottom);
        }
        else if (selected(i))
            AddQuad(highlight, walk.x, walk.x + 2.0f, -walk.y - full, -walk.y);
        walk.Align(highlight, highlightStart, 4);
        open = false;
    };
    auto endCaretLine = [&]
    {
        if (caretInUse && caretPlaced)
        {
            walk.Align(caret, caretStart, 4);
            caretInUse = false;
        }
    };

    for (int32_t i = 0; i < walk.length; i++)
    {
        const char16_t ch = (*walk.text)[i];
        if (caretInUse && !caretPlaced && i >= end)
            placeCaret();
        if (ch == u'\n')
        {
            endCaretLine();
            if (highlight != nullptr)
                endHighlightLine(i);
            walk.prev = 0;
            walk.y += lineHeight;
            walk.x = 0.0f;
            continue;
        }
        if (walk.Skip(i))
            continue;
        const int32_t first = i;
        bool isSymbol = false;
        const float w = walk.Width(i, isSymbol);
        if (w == 0.0f)
            continue;
        float top = -walk.y;
        float bottom = -walk.y - full;
        float right = walk.x + w;
        if (RoundHalfEven(walk.x + w + scaledSpacingX) > static_cast<float>(wrapWidth))
        {
            // A stop leaves every highlight quad whole: half of one would be drawn with the next quad's
            // corners, or past the list's end.
            if (walk.x == 0.0f)
            {
                if (highlight != nullptr && open)
                {
                    highlight->Add(pendingTop);
                    highlight->Add(pendingBottom);
                }
                return;
            }
            endCaretLine();
            if (highlight != nullptr)
                endHighlightLine(first);
            right -= walk.x;
            walk.x = 0.0f;
            top -= lineHeight;
            bottom -= lineHeight;
            walk.y += lineHeight;
        }
        if (highlight != nullptr)
        {
            if (selected(first))
            {
                if (!open)
                {
                    highlight->Add(Vector3(walk.x, bottom, 0.0f));
                    highlight->Add(Vector3(walk.x, top, 0.0f));
                }
                open = true;
            }
            else if (open)
            {
                highlight->Add(pendingTop);
                highlight->Add(pendingBottom);
                open = false;
            }
        }
        walk.x += w + scaledSpacingX;
        pendingTop = Vector3(right, top, 0.0f);
        pendingBottom = Vector3(right, bottom, 0.0f);
        walk.Advance(ch, isSymbol);
    }
    if (caret != nullptr && !caretPlaced)
        placeCaret();
    if (caretInUse)
        walk.Align(caret, caretStart, 4);
    if (highlight != nullptr)
    {
        if (open)
        {
            highlight->Add(pendingTop);
            highlight->Add(pendingBottom);
        }
        else if (selStart < walk.length && selEnd == walk.length)
            AddQuad(highlight, walk.x, walk.x + 2.0f, -walk.y - full, -walk.y);
        walk.Align(highlight, highlightStart, 4);
    }
}
} // namespace Game

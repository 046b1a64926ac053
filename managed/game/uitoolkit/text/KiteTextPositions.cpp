#include <limits>
#include <string_view>

#include "Platform/Pravix/StringView.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Vector3.h"
#include "managed/game/uitoolkit/fonts/UIFont.h"
#include "managed/game/uitoolkit/text/KiteText.h"
#include "managed/game/uitoolkit/text/KiteTextRounding.h"

namespace Game
{
using TessalyEngine::Mathf;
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
            i += Mathf::MinOf(symbol->GetLength(), length - i) - 1;
            return static_cast<float>(symbol->GetAdvance()) * KiteText::fontScale;
        }
        return KiteText::MeasureGlyph((*text)[i], prev);
    }

    void Advance(char16_t ch, bool isSymbol) { prev = isSymbol ? 0 : ch; }

    // The width of the character at i, 0 for one the passes step over: a code, a control character, or one
    // without width.
    float Measure(int32_t& i, bool& isSymbol)
    {
        isSymbol = false;
        return Skip(i) ? 0.0f : Width(i, isSymbol);
    }

    void NewLine()
    {
        prev = 0;
        y += KiteText::lineHeight;
        x = 0.0f;
    }

    // A line feed: the line ends aligned and the next starts.
    void BreakLine(KiteText::VertexList* list, int32_t& lineStart, int32_t perCharacter)
    {
        Align(list, lineStart, perCharacter);
        NewLine();
    }

    // Whether a character whose right edge stands there goes past the wrap width.
    static bool PastWrap(float right) { return RoundHalfEven(right) > static_cast<float>(KiteText::wrapWidth); }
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
// The caret and highlight pass's state beside the walk: the selection, each list's line start, and the
// highlight quad left open along the line.
struct CaretPass
{
    PositionWalk& walk;
    KiteText::VertexList* caret;
    KiteText::VertexList* highlight;
    const float full = FullHeight();
    int32_t selStart;
    int32_t selEnd;
    int32_t caretStart;
    int32_t highlightStart;
    bool open = false;
    Vector3 pendingTop;
    Vector3 pendingBottom;
    bool caretPlaced = false;
    bool caretInUse;

    CaretPass(PositionWalk& walk, int32_t start, int32_t end, KiteText::VertexList* caret,
              KiteText::VertexList* highlight)
        : walk(walk), caret(caret), highlight(highlight), selStart(Mathf::MinOf(start, end)),
          selEnd(Mathf::MaxOf(start, end)), caretStart(caret != nullptr ? caret->count : 0),
          highlightStart(highlight != nullptr ? highlight->count : 0), caretInUse(caret != nullptr)
    {
    }

    void PlaceCaret()
    {
        AddQuad(caret, walk.x - 1.0f, walk.x + 1.0f, -walk.y - full, -walk.y);
        caretPlaced = true;
    }

    bool Selected(int32_t i) const { return selStart <= i && i < selEnd; }

    // The open quad gets its right edge.
    void CloseQuad()
    {
        highlight->Add(pendingTop);
        highlight->Add(pendingBottom);
    }

    // Ends the highlight's line: the open quad closes, or a selected character at the end of the line
    // gets a thin quad of its own.
    void EndHighlightLine(int32_t i)
    {
        if (open)
            CloseQuad();
        else if (Selected(i))
            AddQuad(highlight, walk.x, walk.x + 2.0f, -walk.y - full, -walk.y);
        walk.Align(highlight, highlightStart, 4);
        open = false;
    }

    void EndCaretLine()
    {
        if (caretInUse && caretPlaced)
        {
            walk.Align(caret, caretStart, 4);
            caretInUse = false;
        }
    }

    void EndLine(int32_t i)
    {
        EndCaretLine();
        if (highlight != nullptr)
            EndHighlightLine(i);
    }

    // A selected character opens a quad at its left edge (or widens the open one); an unselected one closes it.
    void TakeCharacter(int32_t first, float bottom, float top)
    {
        if (Selected(first))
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
            CloseQuad();
            open = false;
        }
    }

    void Finish()
    {
        if (caret != nullptr && !caretPlaced)
            PlaceCaret();
        if (caretInUse)
            walk.Align(caret, caretStart, 4);
        if (highlight == nullptr)
            return;
        if (open)
            CloseQuad();
        else if (selStart < walk.length && selEnd == walk.length)
            AddQuad(highlight, walk.x, walk.x + 2.0f, -walk.y - full, -walk.y);
        walk.Align(highlight, highlightStart, 4);
    }
};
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
            walk.BreakLine(verts, lineStart, 1);
            continue;
        }
        const int32_t first = i;
        bool isSymbol = false;
        float w = walk.Measure(i, isSymbol);
        if (w == 0.0f)
            continue;
        w += scaledSpacingX;
        float nx = walk.x + w;
        if (PositionWalk::PastWrap(nx))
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
            walk.BreakLine(verts, lineStart, 2);
            continue;
        }
        const int32_t first = i;
        bool isSymbol = false;
        float w = walk.Measure(i, isSymbol);
        if (w == 0.0f)
            continue;
        w += scaledSpacingX;
        const float nx = walk.x + w;
        if (PositionWalk::PastWrap(nx))
        {
            if (walk.x == 0.0f)
                return;
            walk.BreakLine(verts, lineStart, 2);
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
    const int32_t boxes = Mathf::MinOf(indices->count, verts->count / 2);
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
    const int32_t markers = Mathf::MinOf(indices->count, verts->count);
    if (markers == 0)
        return 0;
    int32_t best = 0;
    float bestDy = std::numeric_limits<float>::max();
    float bestDx = std::numeric_limits<float>::max();
    for (int32_t k = 0; k < markers; k++)
    {
        const Vector3 v = verts->GetAt(k);
        const float dy = Mathf::AbsFloat(y - v.y);
        if (dy > bestDy)
            continue;
        const float dx = Mathf::AbsFloat(x - v.x);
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
    CaretPass pass(walk, start, end, caret, highlight);
    for (int32_t i = 0; i < walk.length; i++)
    {
        const char16_t ch = (*walk.text)[i];
        if (pass.caretInUse && !pass.caretPlaced && i >= end)
            pass.PlaceCaret();
        if (ch == u'\n')
        {
            pass.EndLine(i);
            walk.NewLine();
            continue;
        }
        const int32_t first = i;
        bool isSymbol = false;
        const float w = walk.Measure(i, isSymbol);
        if (w == 0.0f)
            continue;
        float top = -walk.y;
        float bottom = -walk.y - pass.full;
        float right = walk.x + w;
        if (PositionWalk::PastWrap(walk.x + w + scaledSpacingX))
        {
            // A stop leaves every highlight quad whole: half of one would be drawn with the next quad's
            // corners, or past the list's end.
            if (walk.x == 0.0f)
            {
                if (highlight != nullptr && pass.open)
                    pass.CloseQuad();
                return;
            }
            pass.EndLine(first);
            right -= walk.x;
            walk.x = 0.0f;
            top -= lineHeight;
            bottom -= lineHeight;
            walk.y += lineHeight;
        }
        if (highlight != nullptr)
            pass.TakeCharacter(first, bottom, top);
        walk.x += w + scaledSpacingX;
        pass.pendingTop = Vector3(right, top, 0.0f);
        pass.pendingBottom = Vector3(right, bottom, 0.0f);
        walk.Advance(ch, isSymbol);
    }
    pass.Finish();
}
} // namespace Game

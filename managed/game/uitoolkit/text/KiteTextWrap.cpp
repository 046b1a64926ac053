#include "Platform/Pravix/StringBuilder.h"
#include "managed/engine/Mathf.h"
#include "managed/game/uitoolkit/fonts/UIFont.h"
#include "managed/game/uitoolkit/text/KiteText.h"
#include "managed/game/uitoolkit/text/KiteTextRounding.h"

namespace Game
{
using TessalyEngine::Mathf;
using TessalyEngine::Vector2;

namespace
{
float SymbolWidth(KiteFontSymbol* symbol)
{
    return static_cast<float>(symbol->GetAdvance()) * KiteText::fontScale;
}

void AppendOpenColor(pravix::StringBuilder* sb, TessalyEngine::Color color)
{
    sb->Append(KiteText::CodeText(KiteText::kColorOpen));
    sb->Append(KiteText::EncodeColor(color));
    sb->Append(KiteText::CodeText(KiteText::kColorClose));
}

// Closes every open colour before the line break just written and opens them again after it.
void Recolor(pravix::StringBuilder* sb)
{
    KiteText::ColorStack* stack = KiteText::colorStack.Get();
    for (int32_t k = 0; k < stack->count; k++)
        sb->Insert(Mathf::MaxOf(sb->Length() - 1, 0), KiteText::CodeText(KiteText::kColorPop));
    for (int32_t k = 0; k < stack->count; k++)
        AppendOpenColor(sb, stack->GetAt(k));
}

void RemoveTrailingBreakSpaces(pravix::StringBuilder* sb)
{
    pravix::String* built = sb->ToString();
    int32_t end = built->Length();
    while (end > 0 && KiteText::IsBreakSpace((*built)[end - 1]))
        end--;
    if (end < built->Length())
        sb->Remove(end, built->Length() - end);
}

char16_t LastUnit(pravix::StringBuilder* sb)
{
    pravix::String* built = sb->ToString();
    return (*built)[built->Length() - 1];
}
} // namespace

bool KiteText::IsBreakSpace(char16_t ch)
{
    return ch == u' ' || ch == kThinSpace || ch == u'\u200A' || ch == u'\u200B';
}

void KiteText::AppendLineBreak(pravix::StringBuilder* sb)
{
    if (sb->Length() >= 2 && IsBreakSpace(LastUnit(sb)))
    {
        sb->Remove(sb->Length() - 1, 1);
        sb->Append(u'\n');
        return;
    }
    sb->Append(u'\n');
}

void KiteText::TurnTrailingSpaceIntoBreak(pravix::StringBuilder* sb)
{
    if (sb->Length() >= 2 && IsBreakSpace(LastUnit(sb)))
    {
        sb->Remove(sb->Length() - 1, 1);
        sb->Append(u'\n');
    }
}

Vector2 KiteText::MeasureText(pravix::String* text)
{
    if (pravix::String::IsNullOrEmpty(text))
        return Vector2(0.0f, 0.0f);
    if (embeddedCodes)
        text = StripSymbols(text);
    RequestCharacters(text);
    const int32_t length = text->Length();
    float x = 0.0f;
    float maxX = 0.0f;
    float y = 0.0f;
    char16_t prev = 0;
    for (int32_t i = 0; i < length; i++)
    {
        const char16_t ch = (*text)[i];
        if (ch == u'\n')
        {
            maxX = Mathf::MaxOf(x, maxX);
            y += lineHeight;
            x = 0.0f;
            continue;
        }
        if (ch < u' ')
            continue;
        KiteFontSymbol* symbol = symbolsActive ? FindSymbolAt(text, i, length) : nullptr;
        float w;
        if (symbol != nullptr)
            w = scaledSpacingX + SymbolWidth(symbol);
        else
        {
            w = MeasureGlyph(ch, prev);
            if (w == 0.0f)
                continue;
            w += scaledSpacingX;
        }
        if (RoundHalfEven(x + w) > static_cast<float>(wrapWidth))
        {
            if (x > maxX)
                maxX = x - scaledSpacingX;
            y += lineHeight;
            x = w;
        }
        else
            x += w;
        if (symbol != nullptr)
        {
            i += symbol->GetLength() - 1;
            prev = 0;
        }
        else
            prev = ch;
    }
    if (x > maxX)
        maxX = x - scaledSpacingX;
    return Vector2(maxX, y + lineHeight);
}

// A character without a glyph still takes an entry, of width 0, so the offset counts characters: counting
// only entries put the input field's tail at the wrong character.
int32_t KiteText::FitTailOffset(pravix::String* text)
{
    if (pravix::String::IsNullOrEmpty(text) || wrapWidth < 1)
        return 0;
    EnsureScratch();
    RequestCharacters(text);
    GameGenericList<float>* widths = widthScratch.Get();
    const int32_t length = text->Length();
    char16_t prev = 0;
    for (int32_t i = 0; i < length; i++)
    {
        const char16_t ch = (*text)[i];
        KiteFontSymbol* symbol = symbolsActive ? FindSymbolAt(text, i, length) : nullptr;
        if (symbol != nullptr)
        {
            widths->Add(scaledSpacingX + SymbolWidth(symbol));
            const int32_t further = Mathf::MinOf(symbol->GetLength(), length - i) - 1;
            for (int32_t k = 0; k < further; k++)
                widths->Add(0.0f);
            i += further;
            prev = 0;
            continue;
        }
        const float w = MeasureGlyph(ch, prev);
        widths->Add(w != 0.0f ? w + scaledSpacingX : 0.0f);
        prev = ch;
    }
    float remaining = static_cast<float>(wrapWidth);
    const int32_t n = widths->count;
    int32_t k = n;
    while (k >= 1)
    {
        remaining -= widths->GetAt(k - 1);
        if (k < 2 || remaining <= 0.0f)
            break;
        k--;
    }
    widths->Clear();
    if (n == 0)
        return 0;
    const int32_t last = k - 1;
    return remaining < 0.0f ? last + 1 : last;
}

pravix::String* KiteText::TailThatFits(pravix::String* text)
{
    const int32_t length = pravix::Ref<pravix::String>(text)->Length();
    const int32_t offset = FitTailOffset(text);
    return text->Substring(offset, length - offset);
}

// One wrapping pass over a text: the line being measured, the text built so far, and the codes' state.
struct KiteText::WrapPass
{
    pravix::String* text;
    pravix::Ref<pravix::StringBuilder> sb = pravix::New<pravix::StringBuilder>();
    const bool keepCharCount;
    const bool useEllipsis;
    const int32_t lineLimit;
    const float width = static_cast<float>(wrapWidth);
    float remaining = width;
    ColorStack* stack = colorStack.Get();
    const bool useColors;
    const int32_t length;
    int32_t offset = 0;
    int32_t start = 0;
    int32_t lineCount = 1;
    bool fits = true;
    bool cutWithEllipsis = false;
    char16_t prev = 0;
    bool lineEmpty = true;
    bool wide = false;
    int32_t script = kScriptNormal;
    bool bold = false, italic = false, underline = false, strike = false, untinted = false;

    WrapPass(pravix::String* text, bool keepCharCount, bool wrapLineColors, bool useEllipsis, int32_t lineLimit)
        : text(text), keepCharCount(keepCharCount), useEllipsis(useEllipsis), lineLimit(lineLimit),
          useColors(symbolsActive && wrapLineColors), length(text->Length())
    {
        if (useColors)
        {
            stack->Add(tintColor);
            AppendOpenColor(sb.Get(), tintColor);
        }
    }

    void LineBreak()
    {
        if (keepCharCount)
            TurnTrailingSpaceIntoBreak(sb.Get());
        else
            AppendLineBreak(sb.Get());
        if (useColors)
            Recolor(sb.Get());
    }

    void AppendRange(int32_t from, int32_t to)
    {
        if (to > from)
            sb->Append(text->Substring(from, to - from));
    }

    void PopOnce()
    {
        if (useColors && stack->count > 0)
            sb->Append(KiteText::CodeText(kColorPop));
    }

    // A line feed in the text ends the line; false when it would pass the line limit.
    bool TakeLineFeed()
    {
        if (lineCount == lineLimit)
            return false;
        remaining = width;
        if (start < offset)
            AppendRange(start, offset + 1);
        else
            sb->Append(u'\n');
        if (useColors)
            Recolor(sb.Get());
        prev = 0;
        lineCount++;
        start = offset + 1;
        lineEmpty = true;
        return true;
    }

    // True when a code starts at the offset, which then points at its last character.
    bool SkipCode()
    {
        int32_t index = offset;
        const bool code = useColors ? ParseEmbeddedCode(text, index, stack, premultipliedAlpha, script, bold, italic,
                                                        underline, strike, untinted)
                                    : ParseEmbeddedCode(text, index);
        if (code)
            offset = index - 1;
        return code;
    }

    // The pen's advance over the character or symbol; false for a character the font cannot print.
    bool Measure(char16_t ch, KiteFontSymbol* symbol, float& w)
    {
        if (symbol != nullptr)
        {
            w = scaledSpacingX + SymbolWidth(symbol);
            return true;
        }
        w = MeasureGlyph(ch, prev);
        if (w == 0.0f && !IsBreakSpace(ch))
            return false;
        w += scaledSpacingX;
        return true;
    }

    // A space ends a word: the word and the space join the line (the space left off when it ends the last
    // line full).
    void TakeWord()
    {
        int32_t end = offset - start + 1;
        if (lineCount == lineLimit && remaining <= 0.0f)
            end = offset - start;
        AppendRange(start, start + end);
        lineEmpty = false;
        start = offset + 1;
    }

    // Cuts the last line where three dots fit in place of its end; false when they cannot fit.
    bool CutWithEllipsis(float w)
    {
        const float dotWidth = MeasureGlyph(u'.', u'.') * 3.0f;
        if (dotWidth >= width)
            return false;
        float room = remaining + w;
        int32_t e = offset;
        int32_t removed = 0;
        while (e >= 2 && room < dotWidth)
        {
            e--;
            const int32_t count = room != 0.0f ? 1 : (IsBreakSpace((*text)[e]) ? 0 : 1);
            room += MeasureGlyph((*text)[e], (*text)[e - 1]);
            if (e + 1 <= start)
                removed += count;
        }
        if (room < dotWidth)
            return false;
        if (removed >= 1)
        {
            const int32_t cut = Mathf::MinOf(removed, sb->Length());
            sb->Remove(sb->Length() - cut, cut);
        }
        AppendRange(start, e);
        RemoveTrailingBreakSpaces(sb.Get());
        sb->Append(KiteText::CodeText(kEllipsis));
        lineCount++;
        offset = e;
        cutWithEllipsis = true;
        return true;
    }

    // The character passed the line's end; false when the pass stops at the line limit.
    bool Overflow(char16_t ch, KiteFontSymbol* symbol, float w)
    {
        if (!lineEmpty && lineCount != lineLimit)
        {
            // The word moves down whole and is measured again from its start.
            remaining = width;
            offset = start - 1;
            lineCount++;
            LineBreak();
            prev = 0;
            lineEmpty = true;
            return true;
        }
        if (offset >= 2 && lineCount == lineLimit && useEllipsis && CutWithEllipsis(w))
            return false;
        AppendRange(start, offset);
        PopOnce();
        fits = fits && (wide || IsBreakSpace(ch));
        if (lineCount == lineLimit)
        {
            lineCount++;
            start = offset;
            return false;
        }
        lineCount++;
        LineBreak();
        if (IsBreakSpace(ch))
        {
            start = offset + 1;
            remaining = width;
        }
        else
        {
            start = offset;
            remaining = width - w;
        }
        prev = 0;
        lineEmpty = true;
        if (symbol != nullptr)
            offset += symbol->GetLength() - 1;
        return true;
    }

    void Run()
    {
        for (; offset < length; offset++)
        {
            const char16_t ch = (*text)[offset];
            wide = wide || ch >= u'\u3000';
            if (ch == u'\n')
            {
                if (!TakeLineFeed())
                    break;
                continue;
            }
            if (embeddedCodes && SkipCode())
                continue;
            KiteFontSymbol* symbol = symbolsActive ? FindSymbolAt(text, offset, length) : nullptr;
            float w;
            if (!Measure(ch, symbol, w))
                continue;
            remaining -= w;
            if (IsBreakSpace(ch) && offset > start && !wide)
                TakeWord();
            if (RoundHalfEven(remaining) < 0.0f)
            {
                if (!Overflow(ch, symbol, w))
                    break;
                continue;
            }
            if (symbol != nullptr)
            {
                offset += symbol->GetLength() - 1;
                prev = 0;
            }
            else
                prev = ch;
        }
    }

    bool Finish(pravix::String*& result)
    {
        if (!cutWithEllipsis)
            AppendRange(start, Mathf::MinOf(offset, length));
        PopOnce();
        result = sb->ToString();
        stack->Clear();
        if (cutWithEllipsis || !fits)
            return false;
        if (offset >= length)
            return true;
        return lineCount <= Mathf::MinOf(maxLines, lineLimit);
    }
};

bool KiteText::WrapText(pravix::String* text, pravix::String*& result, bool keepCharCount, bool wrapLineColors,
                        bool useEllipsis)
{
    EnsureScratch();
    if (wrapWidth < 1 || wrapHeight < 1 || lineHeight < 1.0f)
    {
        result = pravix::String::Empty();
        return false;
    }
    const float height = maxLines > 0
                             ? Mathf::MinOf(lineHeight * static_cast<float>(maxLines), static_cast<float>(wrapHeight))
                             : static_cast<float>(wrapHeight);
    const float limitByCount = maxLines > 0 ? static_cast<float>(maxLines) : 1000000.0f;
    const int32_t lineLimit =
        static_cast<int32_t>(Mathf::FloorValue(Mathf::MinOf(height / lineHeight, limitByCount) + 0.01f));
    if (lineLimit == 0)
    {
        result = pravix::String::Empty();
        return false;
    }
    if (pravix::String::IsNullOrEmpty(text))
        text = KiteText::CodeText(kEmptyTextPlaceholder);
    RequestCharacters(text);
    WrapPass pass(text, keepCharCount, wrapLineColors, useEllipsis, lineLimit);
    pass.Run();
    return pass.Finish(result);
}
} // namespace Game

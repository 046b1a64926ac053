#include "Platform/iOS/Input/ComposedCharacters.h"

namespace ios
{
namespace composedcharactersdetail
{
struct CodePoint
{
    char32_t value;
    size_t units;
};

CodePoint DecodeAt(const std::u16string& text, size_t offset)
{
    const char16_t unit = text[offset];
    if (unit >= 0xD800 && unit <= 0xDBFF && offset + 1 < text.size())
    {
        const char16_t low = text[offset + 1];
        if (low >= 0xDC00 && low <= 0xDFFF)
            return {0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00), 2};
    }
    return {unit, 1};
}

bool InRanges(char32_t c, const char32_t (*ranges)[2], size_t count)
{
    for (size_t i = 0; i < count; i++)
    {
        if (c >= ranges[i][0] && c <= ranges[i][1])
            return true;
    }
    return false;
}

// Characters that never start a sequence of their own: combining marks of the common scripts,
// the enclosing keycap and other enclosing marks, variation selectors, emoji modifiers and tags.
bool ExtendsSequence(char32_t c)
{
    static const char32_t kExtending[][2] = {
        {0x0300, 0x036F}, {0x0483, 0x0489},   {0x0591, 0x05BD},   {0x05BF, 0x05BF},   {0x05C1, 0x05C2},
        {0x05C4, 0x05C5}, {0x05C7, 0x05C7},   {0x0610, 0x061A},   {0x064B, 0x065F},   {0x0670, 0x0670},
        {0x06D6, 0x06DC}, {0x06DF, 0x06E4},   {0x06E7, 0x06E8},   {0x06EA, 0x06ED},   {0x0900, 0x0903},
        {0x093A, 0x093C}, {0x093E, 0x094F},   {0x0951, 0x0957},   {0x0962, 0x0963},   {0x0E31, 0x0E31},
        {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E},   {0x1160, 0x11FF},   {0x1AB0, 0x1AFF},   {0x1DC0, 0x1DFF},
        {0x200C, 0x200C}, {0x20D0, 0x20FF},   {0x302A, 0x302F},   {0x3099, 0x309A},   {0xFE00, 0xFE0F},
        {0xFE20, 0xFE2F}, {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
    };
    return InRanges(c, kExtending, sizeof(kExtending) / sizeof(kExtending[0]));
}

bool IsRegionalIndicator(char32_t c)
{
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}
} // namespace composedcharactersdetail

void EnumerateComposedCharacterSequences(const std::u16string& text,
                                         const std::function<void(size_t offset, size_t length)>& visit)
{
    size_t offset = 0;
    while (offset < text.size())
    {
        const composedcharactersdetail::CodePoint first = composedcharactersdetail::DecodeAt(text, offset);
        size_t end = offset + first.units;
        if (first.value == u'\r' && end < text.size() && text[end] == u'\n')
            end++;
        else
        {
            bool joined = false;
            bool regionalPairOpen = composedcharactersdetail::IsRegionalIndicator(first.value);
            while (end < text.size())
            {
                const composedcharactersdetail::CodePoint next = composedcharactersdetail::DecodeAt(text, end);
                if (next.value == 0x200D)
                    joined = true;
                else if (joined)
                    joined = false;
                else if (regionalPairOpen && composedcharactersdetail::IsRegionalIndicator(next.value))
                    regionalPairOpen = false;
                else if (!composedcharactersdetail::ExtendsSequence(next.value))
                    break;
                end += next.units;
            }
        }
        visit(offset, end - offset);
        offset = end;
    }
}
} // namespace ios

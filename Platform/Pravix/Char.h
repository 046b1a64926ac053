#pragma once

namespace pravix
{
// System.Char: the class library's tests and mappings of single UTF-16 code units.
class Char
{
public:
    Char() = delete;

    // The Unicode separators, the C0 controls 9 to 13 and U+0085.
    static bool IsWhiteSpace(char16_t unit);
    static bool IsDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }
    // The invariant lower case of the unit: Latin, Greek, Cyrillic, Armenian and the full-width forms; any
    // other unit maps to itself.
    static char16_t ToLowerInvariant(char16_t unit);
    static char16_t ToUpperInvariant(char16_t unit);
};
} // namespace pravix

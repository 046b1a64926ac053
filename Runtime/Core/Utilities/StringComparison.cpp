#include "Runtime/Core/Utilities/StringComparison.h"

#include <cstring>

namespace stringcomparisondetail
{
int Fold(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte;
}

int Byte(char c)
{
    return static_cast<unsigned char>(c);
}
} // namespace stringcomparisondetail

bool StartsWith(const char* text, const char* prefix)
{
    for (; *prefix != '\0'; ++text, ++prefix)
    {
        if (*text != *prefix)
            return false;
    }
    return true;
}

bool StartsWithIgnoreCase(const char* text, const char* prefix)
{
    for (; *prefix != '\0'; ++text, ++prefix)
    {
        if (stringcomparisondetail::Fold(*text) != stringcomparisondetail::Fold(*prefix))
            return false;
    }
    return true;
}

bool EndsWith(const char* text, size_t length, const char* suffix, size_t suffixLength)
{
    return length >= suffixLength && std::strncmp(text + length - suffixLength, suffix, suffixLength) == 0;
}

bool EndsWithIgnoreCase(const char* text, size_t length, const char* suffix, size_t suffixLength)
{
    return length >= suffixLength && CompareIgnoreCaseN(text + length - suffixLength, suffix, suffixLength) == 0;
}

int CompareIgnoreCaseN(const char* a, const char* b, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        const int foldedA = stringcomparisondetail::Fold(a[i]);
        const int foldedB = stringcomparisondetail::Fold(b[i]);
        if (foldedA == 0 || foldedA != foldedB)
            return foldedA - foldedB;
    }
    return 0;
}

int CompareIgnoreCaseAscii(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        const int foldedA = stringcomparisondetail::Fold(*a);
        const int foldedB = stringcomparisondetail::Fold(*b);
        if (foldedA == 0 || foldedA != foldedB)
            return foldedA - foldedB;
    }
}

int CompareBytes(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        const int byteA = stringcomparisondetail::Byte(*a);
        const int byteB = stringcomparisondetail::Byte(*b);
        if (byteA == 0 || byteA != byteB)
            return byteA - byteB;
    }
}

TempString JoinWithSeparator(std::string_view first, std::string_view separator, std::string_view second)
{
    TempString result;
    const bool withSeparator = !first.empty() && !second.empty();
    result.reserve(first.size() + (withSeparator ? separator.size() : 0) + second.size());
    result.append(first);
    if (withSeparator)
        result.append(separator);
    result.append(second);
    return result;
}

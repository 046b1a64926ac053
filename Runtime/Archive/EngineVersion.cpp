#include "Runtime/Archive/EngineVersion.h"

#include <cstring>
#include <string>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"

const char* GetBuildVersionText()
{
    return kBuildVersionText;
}

const char* GetBuildGenerationText()
{
    static const std::string generation = std::string(kBuildVersionText, std::strcspn(kBuildVersionText, ".")) + ".x.x";
    return generation.c_str();
}

namespace
{
void ReportInvalidVersion(const char* expected, char got)
{
    ErrorString(
        FormatToString("Invalid version provided - %s or end of string expected, got %c", expected, got).c_str());
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A decimal number; at the end of the text the field stays 0. Digits accumulate in 32 bits and wrap
// as the stored field does, without signed overflow.
bool ParseNumber(const char*& p, int32_t& field)
{
    if (*p == '\0')
        return true;
    if (!IsDigit(*p))
    {
        ReportInvalidVersion("number digit(0 - 9)", *p);
        return false;
    }
    uint32_t value = 0;
    while (IsDigit(*p))
        value = value * 10u + static_cast<uint32_t>(*p++ - '0');
    field = static_cast<int32_t>(value);
    return true;
}

bool ParseSeparatedNumber(const char*& p, int32_t& field)
{
    if (*p != '\0')
    {
        if (*p != '.')
        {
            ReportInvalidVersion("separator (.)", *p);
            return false;
        }
        ++p;
    }
    return ParseNumber(p, field);
}
} // namespace

EngineVersion::EngineVersion(const char* text)
{
    Parse(text);
}

void EngineVersion::Parse(const char* text)
{
    const char* p = text != nullptr ? text : "";
    if (!ParseNumber(p, major) || !ParseSeparatedNumber(p, minor) || !ParseSeparatedNumber(p, patch))
        return;

    if (*p == '\0')
    {
        releaseType = kFinal;
        return;
    }
    char letter = *p;
    if (letter >= 'A' && letter <= 'Z')
        letter = static_cast<char>(letter - 'A' + 'a');
    switch (letter)
    {
    case 'a':
        releaseType = kAlpha;
        break;
    case 'b':
        releaseType = kBeta;
        break;
    case 'f':
        releaseType = kFinal;
        break;
    case 'p':
        releaseType = kPatch;
        break;
    case 'x':
        releaseType = kExperimental;
        return;
    default:
        ReportInvalidVersion("release type(a|b|f|p|x)", *p);
        return;
    }
    ++p;
    ParseNumber(p, number);
}

bool IsOlderThan(const EngineVersion& a, const EngineVersion& b)
{
    const int32_t left[] = {a.major, a.minor, a.patch, a.releaseType, a.number};
    const int32_t right[] = {b.major, b.minor, b.patch, b.releaseType, b.number};
    for (int i = 0; i < 5; ++i)
    {
        if (left[i] != right[i])
            return left[i] < right[i];
    }
    return false;
}

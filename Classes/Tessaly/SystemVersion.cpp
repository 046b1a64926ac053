#include "Classes/Tessaly/SystemVersion.h"

#include <cctype>

namespace systemversiondetail
{
const char* const kFlagVersions[kSystemVersionFlagCount] = {"7.0", "8.0", "8.1", "8.2", "8.3", "9.0", "9.1", "10.0"};
bool s_Flags[kSystemVersionFlagCount] = {};

// Reads the number at the cursor and moves past it and one following separator; a text without a
// number there counts as 0, as the system's numeric comparison does.
unsigned long long NextNumber(const std::string& text, size_t& cursor)
{
    unsigned long long value = 0;
    while (cursor < text.size() && std::isdigit(static_cast<unsigned char>(text[cursor])))
    {
        value = value * 10 + static_cast<unsigned long long>(text[cursor] - '0');
        cursor++;
    }
    while (cursor < text.size() && !std::isdigit(static_cast<unsigned char>(text[cursor])))
        cursor++;
    return value;
}
} // namespace systemversiondetail

int CompareVersionsNumerically(const std::string& a, const std::string& b)
{
    size_t cursorA = 0;
    size_t cursorB = 0;
    while (cursorA < a.size() || cursorB < b.size())
    {
        const unsigned long long numberA = systemversiondetail::NextNumber(a, cursorA);
        const unsigned long long numberB = systemversiondetail::NextNumber(b, cursorB);
        if (numberA != numberB)
            return numberA < numberB ? -1 : 1;
    }
    return 0;
}

void InitSystemVersionFlags(const std::string& systemVersion)
{
    for (int i = 0; i < kSystemVersionFlagCount; i++)
        systemversiondetail::s_Flags[i] =
            CompareVersionsNumerically(systemVersion, systemversiondetail::kFlagVersions[i]) >= 0;
}

bool IsSystemVersionAtLeast(SystemVersionFlag flag)
{
    return flag >= 0 && flag < kSystemVersionFlagCount && systemversiondetail::s_Flags[flag];
}

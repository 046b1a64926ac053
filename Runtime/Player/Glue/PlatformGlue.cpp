#include "Runtime/Player/Glue/PlatformGlue.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstring>

#include "Runtime/Core/Services/PlatformFoldersService.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/DeviceInfo/DeviceInfo.h"

namespace platformglue
{
struct LanguageCode
{
    const char* text;
    int code;
};

// Tried as prefixes, in order, before the two-letter codes.
constexpr LanguageCode kPrefixes[] = {{"zh-Hans", 40}, {"zh-Hant", 41}, {"zh-HK", 41}, {"zh-TW", 41}};

constexpr LanguageCode kTwoLetterCodes[] = {
    {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"zh", 6},  {"hr", 31}, {"cs", 7},
    {"da", 8},  {"nl", 9},  {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13}, {"fr", 14}, {"de", 15}, {"el", 16},
    {"he", 17}, {"iw", 17}, {"hu", 18}, {"is", 19}, {"id", 20}, {"in", 20}, {"it", 21}, {"ja", 22}, {"ko", 23},
    {"lv", 24}, {"lt", 25}, {"no", 26}, {"nb", 26}, {"pl", 27}, {"pt", 28}, {"ro", 29}, {"ru", 30}, {"sr", 31},
    {"sk", 32}, {"sl", 33}, {"es", 34}, {"sv", 35}, {"th", 36}, {"tr", 37}, {"uk", 38}, {"vi", 39},
};
static_assert(sizeof(kTwoLetterCodes) / sizeof(kTwoLetterCodes[0]) == 44);

int s_SystemMemoryMB = 0;
int s_SystemLanguage = -1;
int s_IsIPhone = -1;
} // namespace platformglue

std::string GetOperatingSystemText()
{
    const char* name = GetSystemName();
    const char* version = GetSystemVersion();
    return FormatToString("%s %s", name != nullptr ? name : "", version != nullptr ? version : "");
}

std::string GetProcessorType()
{
    utsname system;
    if (uname(&system) != 0 || system.machine[0] == '\0')
        return "UNKNOWN";
    return system.machine;
}

int GetProcessorFrequencyMHz()
{
    return 0;
}

int GetSystemMemorySizeMB()
{
    if (platformglue::s_SystemMemoryMB == 0)
    {
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGESIZE);
        if (pages > 0 && pageSize > 0)
            platformglue::s_SystemMemoryMB = static_cast<int>(static_cast<int64_t>(pages) * pageSize / (1024 * 1024));
    }
    return platformglue::s_SystemMemoryMB;
}

int GraphicsMemoryForSystemMemory(int systemMemoryMB)
{
    // The smallest power of two not below the size: the highest set bit of m - 1 spread downwards.
    uint32_t p = static_cast<uint32_t>(systemMemoryMB) - 1;
    p |= p >> 1;
    p |= p >> 2;
    p |= p >> 4;
    p |= p >> 8;
    p |= p >> 16;
    return static_cast<int>((p + 1) / 4);
}

int GetGraphicsMemorySizeMB()
{
    return GraphicsMemoryForSystemMemory(GetSystemMemorySizeMB());
}

int SystemLanguageFromText(const char* language)
{
    if (language == nullptr)
        return kSystemLanguageUnknown;
    for (const platformglue::LanguageCode& prefix : platformglue::kPrefixes)
    {
        if (std::strncmp(language, prefix.text, std::strlen(prefix.text)) == 0)
            return prefix.code;
    }
    if (std::strlen(language) < 2)
        return kSystemLanguageUnknown;
    for (const platformglue::LanguageCode& code : platformglue::kTwoLetterCodes)
    {
        if (std::strncmp(language, code.text, 2) == 0)
            return code.code;
    }
    return kSystemLanguageUnknown;
}

int GetSystemLanguage()
{
    if (platformglue::s_SystemLanguage < 0)
        platformglue::s_SystemLanguage = SystemLanguageFromText(GetPreferredLanguage());
    return platformglue::s_SystemLanguage;
}

bool IsIPhone()
{
    if (platformglue::s_IsIPhone < 0)
    {
        const char* model = GetDeviceModel();
        platformglue::s_IsIPhone = model != nullptr && std::strncmp(model, "iPhone", 6) == 0 ? 1 : 0;
    }
    return platformglue::s_IsIPhone == 1;
}

bool SetFileBackupExclusion(const char* path, uint32_t mask, uint32_t flags)
{
    if ((mask & 0x9u) == 0)
        return true;
    return SetExcludedFromBackup(path, (flags & 0x9u) != 0);
}

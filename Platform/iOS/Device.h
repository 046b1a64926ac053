#pragma once
#include <string>
#include <vector>

namespace ios
{
// What the system tells about the machine. Texts are empty when the system gives none.
class Device
{
public:
    static std::string Name();
    static std::string SystemName();
    static std::string SystemVersion();
    // The hardware model identifier ("hw.machine"): the machine architecture here.
    static std::string ModelIdentifier();
    static int ProcessorCount();
    // Physical memory in MB; 0 when the system does not tell.
    static int PhysicalMemoryMB();
    // The user's languages, most preferred first, as language tags ("zh-Hant", "en-GB"), from the
    // locale environment ($LANGUAGE, then $LC_ALL, $LC_MESSAGES, $LANG).
    static std::vector<std::string> PreferredLanguages();
    // Stable for this application on this machine (derived from the machine id by a one-way digest,
    // so the machine id itself is not revealed); random for the process when the machine has no id.
    static std::string IdentifierForVendor();
};

// The tag of one locale name: "zh_TW.UTF-8" gives "zh-TW"; "C" and "POSIX" give nothing.
std::string LanguageTagFromLocaleName(const std::string& localeName);
} // namespace ios

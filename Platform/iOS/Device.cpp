#include "Platform/iOS/Device.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sched.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "Platform/iOS/Folders.h"

namespace ios
{
namespace
{
utsname SystemIdentity()
{
    utsname identity{};
    if (uname(&identity) != 0)
        identity = utsname{};
    return identity;
}

std::string FormatUuid(const unsigned char bytes[16])
{
    char text[37];
    std::snprintf(text, sizeof(text), "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

bool DigestMachineIdentity(unsigned char out[16])
{
    std::ifstream file("/etc/machine-id");
    std::string machineId;
    if (!(file >> machineId) || machineId.empty())
        return false;
    const std::string input = machineId + "/" + kApplicationFolderName;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_sha256(), nullptr) != 1 || length < 16)
        return false;
    for (int i = 0; i < 16; i++)
        out[i] = digest[i];
    return true;
}
} // namespace

std::string Device::Name()
{
    char name[256] = {};
    return gethostname(name, sizeof(name) - 1) == 0 ? std::string(name) : std::string();
}

std::string Device::SystemName()
{
    return SystemIdentity().sysname;
}

std::string Device::SystemVersion()
{
    return SystemIdentity().release;
}

std::string Device::ModelIdentifier()
{
    return SystemIdentity().machine;
}

int Device::ProcessorCount()
{
    // The processors this process may run on, as the system's active count: a process held to two of
    // fifteen processors that sized its workers by the fifteen would crowd them onto the two.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0)
    {
        const int count = CPU_COUNT(&allowed);
        if (count > 0)
            return count;
    }
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? static_cast<int>(count) : 1;
}

int Device::PhysicalMemoryMB()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

std::string LanguageTagFromLocaleName(const std::string& localeName)
{
    std::string name = localeName.substr(0, localeName.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX")
        return std::string();
    for (char& c : name)
    {
        if (c == '_')
            c = '-';
    }
    return name;
}

std::vector<std::string> Device::PreferredLanguages()
{
    std::vector<std::string> languages;
    const char* list = std::getenv("LANGUAGE");
    if (list != nullptr)
    {
        std::string remaining = list;
        size_t start = 0;
        while (start <= remaining.size())
        {
            const size_t colon = remaining.find(':', start);
            const std::string tag = LanguageTagFromLocaleName(
                remaining.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
            if (!tag.empty())
                languages.push_back(tag);
            if (colon == std::string::npos)
                break;
            start = colon + 1;
        }
    }
    if (!languages.empty())
        return languages;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        if (value == nullptr || value[0] == '\0')
            continue;
        const std::string tag = LanguageTagFromLocaleName(value);
        if (!tag.empty())
            languages.push_back(tag);
        break;
    }
    return languages;
}

std::string Device::IdentifierForVendor()
{
    static std::once_flag once;
    static std::string identifier;
    std::call_once(once,
                   []
                   {
                       unsigned char bytes[16] = {};
                       if (!DigestMachineIdentity(bytes) && RAND_bytes(bytes, sizeof(bytes)) != 1)
                           return;
                       // A version 4 (random) layout, as the system's identifiers have.
                       bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
                       bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
                       identifier = FormatUuid(bytes);
                   });
    return identifier;
}
} // namespace ios

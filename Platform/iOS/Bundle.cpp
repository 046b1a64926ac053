#include "Platform/iOS/Bundle.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace ios
{
namespace
{
std::mutex s_BundleMutex;
std::string s_MainBundlePath;

std::string ExecutableFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return std::string();
    std::string executable(path, static_cast<size_t>(length));
    const size_t slash = executable.find_last_of('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : executable.substr(0, slash);
}
// Bundle files are small; a bigger one is not what it claims to be.
constexpr std::uintmax_t kMaxBundleFileSize = 4u << 20;

std::optional<std::string> ReadBundleFile(const char* name)
{
    const std::string path = Bundle::MainBundlePath() + "/" + name;
    std::error_code failed;
    const std::uintmax_t size = std::filesystem::file_size(path, failed);
    if (failed || size > kMaxBundleFileSize)
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::optional<PropertyListValue> ReadDictionary(const std::string& text)
{
    std::optional<PropertyListValue> list = ParsePropertyList(text);
    if (!list || list->GetKind() != PropertyListValue::Kind::kDictionary)
        return std::nullopt;
    return list;
}
} // namespace

// A device's bundle path is absolute. Start-up makes the data folder current, so a relative path would
// afterwards resolve below it.
void Bundle::SetMainBundlePath(const std::string& path)
{
    std::string absolute = path;
    std::error_code failed;
    if (!path.empty())
    {
        const std::filesystem::path resolved = std::filesystem::absolute(path, failed);
        if (!failed)
            absolute = resolved.lexically_normal().string();
    }
    if (absolute.size() > 1 && absolute.back() == '/')
        absolute.pop_back();
    std::lock_guard<std::mutex> lock(s_BundleMutex);
    s_MainBundlePath = absolute;
}

std::string Bundle::MainBundlePath()
{
    std::lock_guard<std::mutex> lock(s_BundleMutex);
    if (s_MainBundlePath.empty())
        s_MainBundlePath = ExecutableFolder();
    return s_MainBundlePath;
}

bool Bundle::ExistsAtPath(const std::string& path)
{
    struct stat info
    {
    };
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
std::optional<std::string> Bundle::ObjectForInfoDictionaryKey(const char* key)
{
    const std::optional<std::string> text = ReadBundleFile(kInfoFileName);
    if (!text)
        return std::nullopt;
    const std::optional<PropertyListValue> info = ReadDictionary(*text);
    const PropertyListValue* entry = info ? info->Find(key) : nullptr;
    if (entry == nullptr || entry->GetKind() != PropertyListValue::Kind::kString)
        return std::nullopt;
    return entry->GetText();
}

std::string Bundle::BundleIdentifier()
{
    return ObjectForInfoDictionaryKey("CFBundleIdentifier").value_or(std::string());
}

std::optional<PropertyListValue> Bundle::ReadEmbeddedProvisioningProfile()
{
    const std::optional<std::string> bytes = ReadBundleFile("embedded.mobileprovision");
    if (!bytes)
        return std::nullopt;
    // The profile is a signed container; only the property list inside it is text.
    const std::string text = Latin1ToUtf8(*bytes);
    const size_t start = text.find("<plist");
    const size_t end = start == std::string::npos ? std::string::npos : text.find("</plist>", start);
    if (end == std::string::npos)
        return std::nullopt;
    return ReadDictionary(text.substr(start, end + 8 - start));
}
} // namespace ios

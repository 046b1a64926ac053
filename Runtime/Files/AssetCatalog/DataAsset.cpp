#include "Runtime/Files/AssetCatalog/DataAsset.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Runtime/Core/Services/PlatformFoldersService.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"

namespace
{
// An asset name must stay a name inside the assets folder.
bool IsAcceptableAssetName(const char* name)
{
    return name[0] != '\0' && std::strchr(name, '/') == nullptr && std::strstr(name, "..") == nullptr;
}
} // namespace

DataAsset::~DataAsset()
{
    if (m_Descriptor >= 0)
        close(m_Descriptor);
}

bool DataAsset::Open(const char* name)
{
    const char* bundle = GetMainBundlePath();
    if (bundle == nullptr || m_Descriptor >= 0 || !IsAcceptableAssetName(name))
        return false;
    const EngineString path = JoinPathComponents(
        JoinPathComponents(EngineString(bundle), EngineString(kDataAssetFolderName)), EngineString(name));
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
    {
        close(descriptor);
        return false;
    }
    m_Descriptor = descriptor;
    m_Length = static_cast<uint64_t>(status.st_size);
    return true;
}

bool DataAsset::CopyBytes(uint64_t offset, uint64_t length, void* destination) const
{
    if (m_Descriptor < 0 || offset > m_Length || length > m_Length - offset)
        return false;
    char* out = static_cast<char*>(destination);
    while (length != 0)
    {
        const ssize_t count = pread(m_Descriptor, out, length, static_cast<off_t>(offset));
        if (count < 0 && errno == EINTR)
            continue;
        // The file shrank under us or could not be read: the bytes promised are not there.
        if (count <= 0)
            return false;
        out += count;
        offset += static_cast<uint64_t>(count);
        length -= static_cast<uint64_t>(count);
    }
    return true;
}

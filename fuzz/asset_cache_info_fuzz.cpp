// Reads mutated info files of the asset cache as the cache's index and its entries read them: an entry
// folder's "__info" (marker, time stamp, file count and names) and the cache's own (expiration, marker,
// oldest stamp). Counts and numbers come from the data: each read must refuse or take its input without
// touching memory outside what it allocated, and an entry never lists more names than its file holds
// lines. The file lies in the engine's memory file system, so nothing is left on disk. Input: the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Runtime/AssetBundles/AssetCache.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/FileUtilities.h"
#include "fuzz/FuzzLog.h"

namespace assetcacheinfofuzz
{
constexpr const char* kFolder = "mem:/asset-cache-info-fuzz";
constexpr const char* kInfoFile = "mem:/asset-cache-info-fuzz/__info";

void Check(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace assetcacheinfofuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    using namespace assetcacheinfofuzz;
    SetCurrentThreadAsMain();
    InitializeMemory();
    fuzzlog::DropEngineLog();
    CreateFileSystemRoot();
    FileSystemRootInstance()->AcquireMemoryFileSystem();
    Check(CreateDirectoryAtPath(kFolder));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace assetcacheinfofuzz;
    if (!WriteBytesToFile(data, size, kInfoFile))
        return 0;
    int64_t stamp = 0;
    std::vector<EngineString> names;
    if (ReadEntryInfo(kFolder, &stamp, &names))
    {
        size_t lines = 0;
        for (size_t i = 0; i < size; i++)
            lines += data[i] == '\n' ? 1 : 0;
        Check(names.size() <= lines + 1);
    }
    int64_t expiration = 0;
    int64_t oldest = 0;
    ReadCacheInfo(kFolder, expiration, oldest);
    return 0;
}

// Opens mutated serialized files through the persistent manager and reads every object they hold
// into a class with a field of each kind, then destroys what was loaded. The reader must refuse or
// read each input without touching memory outside what it allocated. Each input is written to a file
// of the engine's memory file system, so nothing is left on disk and no system call is made for it.
#include <cstddef>
#include <cstdint>
#include <set>

#include "Runtime/BaseClasses/ObjectDefines.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "fuzz/FuzzLog.h"
#include "tools/SerializedFileFuzzAsset.h"

namespace serializedfilefuzz
{
constexpr const char* kPath = "mem:/serialized-file-fuzz.assets";
} // namespace serializedfilefuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzlog::DropEngineLog();
    // One manager for the whole run: building its tables was an eighth of each input. Each input's
    // objects are destroyed and its stream and mappings dropped before the next; what carries over
    // is the names of the files inputs referenced and the IDs given to objects in them.
    serializedfilefuzz::StartObjectModelWithFuzzAsset();
    FileSystemRootInstance()->AcquireMemoryFileSystem();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace serializedfilefuzz;
    if (!WriteBytesToFile(data, size, kPath))
        return 0;
    PersistentManager& manager = *PersistentManagerInstance();
    manager.LoadFileCompletely(kPath);
    std::set<int32_t> loaded;
    manager.GetLoadedInstanceIDsAtPath(kPath, loaded);
    for (const int32_t id : loaded)
        DestroyObjectByInstanceID(id);
    manager.UnloadStream(kPath, true);
    // The next input's objects get IDs of their own, as they did from a fresh manager.
    manager.RemoveMappingsOfFile(kPath);
    return 0;
}

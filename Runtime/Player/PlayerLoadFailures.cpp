#include "Runtime/Player/PlayerLoadFailures.h"

#include <cerrno>
#include <new>
#include <sys/stat.h>

#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Scenes/RuntimeSceneManager.h"
#include "Runtime/Scenes/SceneRequests.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/SerializedFileFormat.h"

namespace playerloadfailuresdetail
{
bool s_ContentFailed = false;

void Report(const std::string& what, const std::string& reason)
{
    s_ContentFailed = true;
    ErrorString(FormatToString("%s cannot be read: %s", what.c_str(), reason.c_str()).c_str());
}

bool IsSymbolicLinkLoop(const char* path)
{
    struct stat info
    {
    };
    return stat(path, &info) != 0 && errno == ELOOP;
}

// Missing, a folder, a link loop or empty: what the file system alone tells.
std::string MissingOrEmptyReason(const char* path)
{
    if (DirectoryExists(path))
        return "it is a folder";
    if (IsSymbolicLinkLoop(path))
        return "its symbolic links form a loop";
    if (!FileExists(path))
        return "there is no such file";
    if (GetFileLength(path) == 0)
        return "it is empty";
    return std::string();
}

uint32_t BigEndianWord(const uint8_t* bytes)
{
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | uint32_t(bytes[3]);
}

// The reader refused the header or the metadata: a file shorter than its header says was cut short.
std::string InvalidSerializedFileReason(const char* path)
{
    const uint64_t length = GetFileLength(path);
    uint8_t header[serializedfile::kHeaderSize];
    if (length < sizeof(header) || !ReadFromFile(path, header, 0, sizeof(header)))
        return FormatToString("it holds %llu bytes, fewer than a serialized file's header",
                              static_cast<unsigned long long>(length));
    const uint32_t statedLength = BigEndianWord(header + 4);
    if (statedLength > length)
        return FormatToString("it holds %llu of the %u bytes its header gives", static_cast<unsigned long long>(length),
                              statedLength);
    return "its header or type information is damaged";
}

void CheckSceneFile(const std::string& scenePath, const std::string& file)
{
    if (file.empty())
        return;
    // A file the load took whole is not read again; only a refused one is looked at for its reason.
    PersistentManager* persistent = PersistentManagerInstance();
    if (persistent != nullptr && persistent->GetLoadError(file.c_str()).empty())
        return;
    const EngineString path = MakeAbsolutePath(file.c_str());
    const std::string reason = UnreadableSerializedFileReason(path.c_str());
    if (!reason.empty())
        Report(FormatToString("%s of scene '%s'", path.c_str(), scenePath.c_str()), reason);
}

// Scenes of asset bundles are the bundle's to report; build scenes name their level by build index.
void CheckLoadedSceneFiles(SceneHandle handle, LoadSceneOperationData*, int)
{
    RuntimeSceneManager* scenes = RuntimeSceneManagerInstance();
    const TessalyScene* scene = scenes != nullptr ? scenes->FindSceneByHandle(handle) : nullptr;
    ResolvedScenePaths paths;
    if (scene == nullptr || scene->GetBuildIndex() < 0 || !ResolveScenePaths("", scene->GetBuildIndex(), paths))
        return;
    CheckSceneFile(scene->GetPath(), paths.sceneFilePath);
    CheckSceneFile(scene->GetPath(), scene->GetSharedAssetsPath());
}
} // namespace playerloadfailuresdetail

void RegisterPlayerLoadFailureChecks()
{
    FixedCallbackList<SceneHandle, LoadSceneOperationData*, int>& loaded = EngineCallbacks::Get().integratedScene;
    loaded.Unregister(&playerloadfailuresdetail::CheckLoadedSceneFiles);
    loaded.Register(&playerloadfailuresdetail::CheckLoadedSceneFiles);
}

void CheckPlayerDataArchive(const char* archivePath)
{
    FileSystemRoot* root = FileSystemRootInstance();
    if (root == nullptr || root->GetPlayerDataArchive() != nullptr || !PathExists(archivePath))
        return;
    playerloadfailuresdetail::Report(FormatToString("The player data archive %s", archivePath),
                                     UnreadableArchiveReason(archivePath));
}

bool PlayerContentFailedToLoad()
{
    return playerloadfailuresdetail::s_ContentFailed;
}

std::string UnreadableSerializedFileReason(const char* path)
{
    std::string reason = playerloadfailuresdetail::MissingOrEmptyReason(path);
    if (!reason.empty())
        return reason;
    SerializedFile* file = new SerializedFile();
    const int result = file->InitializeRead(path, PersistentManager::kCacheSize, 0, 0, -1);
    file->Release();
    if (result == serializedfile::kReadVersionTooNew)
        return "its format version is newer than this player reads";
    if (result != serializedfile::kReadSuccess)
        return playerloadfailuresdetail::InvalidSerializedFileReason(path);
    return std::string();
}

std::string UnreadableArchiveReason(const char* path)
{
    std::string reason = playerloadfailuresdetail::MissingOrEmptyReason(path);
    if (!reason.empty())
        return reason;
    void* memory =
        AllocateWithLabel(sizeof(ArchiveStorageReader), alignof(ArchiveStorageReader), kMemFile, 0, __FILE__, __LINE__);
    if (memory == nullptr)
        return "there is no memory to open it";
    ArchiveStorageReader* reader = new (memory) ArchiveStorageReader();
    const int result = reader->Open(path, 0);
    if (result == kArchiveReadOk)
        reader->CloseArchiveFile();
    reader->DropReference(kMemFile);
    if (result == kArchiveReadShort)
        return "it ends before its header and directory do";
    if (result == kArchiveReadInvalid)
        return "it is not an archive this player reads";
    return "its nodes could not be mounted";
}

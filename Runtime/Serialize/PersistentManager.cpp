#include "Runtime/Serialize/PersistentManager.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Core/Utilities/StringComparison.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Serialize/SerializedFileFormat.h"
#include "Runtime/Transfer/SafeReadTransfer.h"

namespace persistentmanagerdetail
{
PersistentManager* s_Instance = nullptr;

std::string LowerAscii(const char* path)
{
    std::string lower(path);
    for (char& c : lower)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

bool IsBuiltinResourcePath(const std::string& path)
{
    return CompareIgnoreCaseAscii(path.c_str(), "library/tessaly default resources") == 0 ||
           CompareIgnoreCaseAscii(path.c_str(), "library/tessaly editor resources") == 0;
}

// Why a path that is not a readable file cannot be opened as one, as the system would say it.
int32_t MissingFileError(const char* path)
{
    return DirectoryExists(path) ? EISDIR : ENOENT;
}
} // namespace persistentmanagerdetail

PersistentManager::PersistentManager()
{
    m_Queue.set_empty_key(-1);
    m_Queue.set_deleted_key(-2);
    RegisterAllowedTypeConversions();
}

PersistentManager::~PersistentManager()
{
    m_Mutex.Lock();
    for (size_t i = 0; i < m_Streams.size(); i++)
        CloseStream(m_Streams[i], static_cast<int32_t>(i), true);
    m_IdentifierToInstance.clear();
    m_InstanceToIdentifier.clear();
    ClearTypeConversions();
    // Objects never integrated are registered nowhere else.
    m_QueueMutex.Lock();
    for (const auto& item : m_Queue)
    {
        if (item.second.object != nullptr)
            Object::DeleteUnregistered(item.second.object);
    }
    m_Queue.clear();
    m_QueueMutex.Unlock();
    m_Mutex.Unlock();
}

void PersistentManager::AddStreamSlot()
{
    m_Streams.emplace_back();
    m_GlobalToLocal.emplace_back();
    m_LocalToGlobal.emplace_back();
}

void PersistentManager::CloseStream(StreamNameSpace& stream, int32_t fileIndex, bool freeDestroyedList)
{
    if (stream.stream != nullptr)
    {
        stream.stream->Release();
        stream.stream = nullptr;
    }
    if (freeDestroyedList)
        stream.destroyed.reset();
    m_GlobalToLocal[fileIndex].clear();
    m_LocalToGlobal[fileIndex].clear();
}

StreamNameSpace& PersistentManager::GetStream(int32_t fileIndex)
{
    ScopedMutexLock lock(m_Mutex);
    StreamNameSpace& stream = m_Streams[fileIndex];
    if (stream.stream != nullptr)
        return stream;
    const std::string path = PathIDToPathName(fileIndex);
    if (path.empty())
        return stream;
    const auto remap = m_PathRemaps.find(persistentmanagerdetail::LowerAscii(path.c_str()));
    const std::string realPath =
        remap != m_PathRemaps.end() ? remap->second : std::string(MakeAbsolutePath(path.c_str()).c_str());
    if (!FileExists(realPath.c_str()))
    {
        stream.openError = persistentmanagerdetail::MissingFileError(realPath.c_str());
        return stream;
    }
    const uint32_t options =
        persistentmanagerdetail::IsBuiltinResourcePath(path) ? serializedfile::kOptionBuiltinResources : 0;
    SerializedFile* file = new SerializedFile();
    const int result = file->InitializeRead(realPath.c_str(), kCacheSize, options, 0, -1);
    // The vector may have grown while the file's externals were inserted: index again.
    m_Streams[fileIndex].loadResult = result;
    m_Streams[fileIndex].openError = file->GetOpenError();
    if (result != serializedfile::kReadSuccess)
    {
        file->Release();
        return m_Streams[fileIndex];
    }
    m_Streams[fileIndex].stream = file;
    RegisterStream(fileIndex);
    return m_Streams[fileIndex];
}

void PersistentManager::RegisterStream(int32_t fileIndex)
{
    SerializedFile* file = m_Streams[fileIndex].stream;
    m_Streams[fileIndex].highestPathID = std::max(m_Streams[fileIndex].highestPathID, file->GetHighestPathID());
    const std::vector<FileIdentifier> externals = file->GetExternals();
    for (size_t n = 1; n <= externals.size(); n++)
    {
        const int32_t global = InsertFileIdentifier(externals[n - 1], true);
        m_GlobalToLocal[fileIndex][global] = static_cast<int32_t>(n);
        m_LocalToGlobal[fileIndex][static_cast<int32_t>(n)] = global;
    }
    m_GlobalToLocal[fileIndex][fileIndex] = 0;
    m_LocalToGlobal[fileIndex][0] = fileIndex;
}

SerializedFile* PersistentManager::GetSerializedFile(const char* path)
{
    ScopedMutexLock lock(m_Mutex);
    const int32_t index = InsertPathName(path, true);
    return index < 0 ? nullptr : GetStream(index).stream;
}

bool PersistentManager::LoadNamedStream(const char* name, const char* realPath, uint32_t options, uint32_t baseOffset,
                                        int64_t availableSize)
{
    ScopedMutexLock lock(m_Mutex);
    const int32_t index = InsertPathName(name, true);
    if (index < 0)
        return false;
    if (m_Streams[index].stream != nullptr)
    {
        ErrorString("Tryng to load a stream which is already loaded.");
        return false;
    }
    if (!FileExists(realPath))
        return false;
    SerializedFile* file = new SerializedFile();
    const int result = file->InitializeRead(realPath, kCacheSize, options, baseOffset, availableSize);
    m_Streams[index].loadResult = result;
    m_Streams[index].openError = file->GetOpenError();
    if (result != serializedfile::kReadSuccess)
    {
        file->Release();
        return false;
    }
    file->SetKeepLoadedNamedStream(true);
    m_Streams[index].stream = file;
    RegisterStream(index);
    ScopedMutexLock names(m_NamesMutex);
    m_LoadedStreamNames.insert(name);
    return true;
}

void PersistentManager::UnloadStream(const char* path, bool freeDestroyedList)
{
    ScopedMutexLock lock(m_Mutex);
    const int32_t index = InsertPathName(path, false);
    if (index < 0 || m_Streams[index].stream == nullptr)
        return;
    CloseStream(m_Streams[index], index, freeDestroyedList);
    ScopedMutexLock names(m_NamesMutex);
    m_LoadedStreamNames.erase(path);
}

void PersistentManager::UnloadUnusedStreams()
{
    ScopedMutexLock lock(m_Mutex);
    int closed = 0;
    int kept = 0;
    for (size_t i = 0; i < m_Streams.size(); i++)
    {
        StreamNameSpace& stream = m_Streams[i];
        if (stream.stream == nullptr)
            continue;
        if (stream.stream->IsKeptLoaded() || (stream.destroyed != nullptr && !stream.destroyed->empty()))
        {
            kept++;
            continue;
        }
        CloseStream(stream, static_cast<int32_t>(i), true);
        closed++;
    }
    PrintToConsole("Unloading %d Unused Serialized files (Serialized files now loaded: %d)\n", closed, kept);
}

bool PersistentManager::IsStreamLoaded(const char* path)
{
    ScopedMutexLock lock(m_Mutex);
    const int32_t index = InsertPathName(path, false);
    return index >= 0 && m_Streams[index].stream != nullptr;
}

bool PersistentManager::IsNamedStreamLoaded(const char* name)
{
    ScopedMutexLock names(m_NamesMutex);
    return m_LoadedStreamNames.count(name) != 0;
}

std::string PersistentManager::GetLoadError(const char* path)
{
    ScopedMutexLock lock(m_Mutex);
    const int32_t index = InsertPathName(path, true);
    if (index < 0)
        return std::string();
    const StreamNameSpace& stream = GetStream(index);
    if (stream.stream == nullptr && stream.openError != 0)
        return FormatToString("Failed to load '%s' because it cannot be opened: %s.", path,
                              std::strerror(stream.openError));
    const int result = stream.loadResult;
    if (result == serializedfile::kReadVersionTooNew)
        return FormatToString("Failed to load '%s' because its serialized file version is higher than what this "
                              "version of Tessaly supports.",
                              path);
    if (result == serializedfile::kReadInvalid)
        return FormatToString("Unknown error occurred while loading '%s'.", path);
    return std::string();
}

void PersistentManager::SetPathRemap(const char* path, const char* realPath)
{
    ScopedMutexLock lock(m_Mutex);
    const std::string key = persistentmanagerdetail::LowerAscii(path);
    if (realPath == nullptr || realPath[0] == '\0')
        m_PathRemaps.erase(key);
    else
        m_PathRemaps.emplace(key, realPath);
}

bool PersistentManager::IsDestroyed(const StreamNameSpace& stream, int64_t pathID) const
{
    return stream.destroyed != nullptr &&
           std::find(stream.destroyed->begin(), stream.destroyed->end(), pathID) != stream.destroyed->end();
}

SerializedFile* PersistentManager::FileOfIdentifier(const SerializedObjectIdentifier& identifier)
{
    if (identifier.serializedFileIndex < 0 || static_cast<size_t>(identifier.serializedFileIndex) >= m_Streams.size())
        return nullptr;
    StreamNameSpace& stream = GetStream(identifier.serializedFileIndex);
    if (stream.stream == nullptr || !stream.stream->HasObject(identifier.localIdentifierInFile) ||
        IsDestroyed(stream, identifier.localIdentifierInFile))
        return nullptr;
    return stream.stream;
}

int32_t PersistentManager::GetInstanceIDFromPathAndFileID(const char* path, int64_t pathID)
{
    ScopedMutexLock lock(m_Mutex);
    return SerializedObjectIdentifierToInstanceID(SerializedObjectIdentifier{InsertPathName(path, true), pathID});
}

const ClassTypeRecord* PersistentManager::GetSerializedTypeAtPath(const char* path, int64_t pathID)
{
    ScopedMutexLock lock(m_Mutex);
    SerializedFile* file = GetSerializedFile(path);
    return file != nullptr ? file->GetTypeOfObject(pathID) : nullptr;
}

const ClassTypeRecord* PersistentManager::GetSerializedTypeOfInstanceID(int32_t instanceID)
{
    ScopedMutexLock lock(m_Mutex);
    SerializedObjectIdentifier identifier;
    if (!InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
        return nullptr;
    if (static_cast<size_t>(identifier.serializedFileIndex) >= m_Streams.size())
        return nullptr;
    SerializedFile* file = GetStream(identifier.serializedFileIndex).stream;
    return file != nullptr ? file->GetTypeOfObject(identifier.localIdentifierInFile) : nullptr;
}

void PersistentManager::CollectPathIDs(const char* path, dynamic_array<int64_t>& result)
{
    ScopedMutexLock lock(m_Mutex);
    const int32_t index = InsertPathName(path, true);
    if (index < 0)
        return;
    StreamNameSpace& stream = GetStream(index);
    if (stream.stream == nullptr)
        return;
    dynamic_array<int64_t> all(kMemTempAlloc);
    stream.stream->CollectPathIDs(all);
    for (int64_t pathID : all)
    {
        if (!IsDestroyed(stream, pathID))
            result.push_back(pathID);
    }
}

void PersistentManager::CollectPathIDsAndTypes(const char* path, dynamic_array<int64_t>& pathIDs,
                                               std::vector<const ClassTypeRecord*>& types)
{
    ScopedMutexLock lock(m_Mutex);
    const size_t first = pathIDs.size();
    CollectPathIDs(path, pathIDs);
    SerializedFile* file = GetSerializedFile(path);
    for (size_t i = first; i < pathIDs.size(); i++)
        types.push_back(file != nullptr ? file->GetTypeOfObject(pathIDs[i]) : nullptr);
}

void PersistentManager::GetLoadedInstanceIDsAtPath(const char* path, std::set<int32_t>& result)
{
    ScopedMutexLock lock(m_Mutex);
    const int32_t index = InsertPathName(path, false);
    if (index < 0)
        return;
    auto first = m_IdentifierToInstance.lower_bound(SerializedObjectIdentifier{index, INT64_MIN});
    auto last = m_IdentifierToInstance.lower_bound(SerializedObjectIdentifier{index + 1, INT64_MIN});
    ObjectRegistryLock registry;
    InstanceIDMap* map = GetInstanceIDMapLocked();
    for (auto it = first; it != last && map != nullptr; ++it)
    {
        if (map->Find(it->second) != nullptr)
            result.insert(it->second);
    }
}

void PersistentManager::DestroyLoadedObjectsAtPath(const char* path)
{
    ScopedMutexLock lock(m_Mutex);
    ScopedMutexLock queue(m_QueueMutex);
    std::set<int32_t> instanceIDs;
    GetLoadedInstanceIDsAtPath(path, instanceIDs);
    ObjectRegistryLock registry;
    InstanceIDMap* map = GetInstanceIDMapLocked();
    if (map == nullptr)
        return;
    for (int32_t instanceID : instanceIDs)
    {
        if (Object* const* found = map->Find(instanceID))
            (*found)->WillBeDestroyedWithOthers();
    }
    // Looked up one by one: destroying one object may already have destroyed another.
    for (int32_t instanceID : instanceIDs)
    {
        if (Object* const* found = map->Find(instanceID))
            Object::DestroyWithoutLock(*found);
    }
}

bool PersistentManager::IsObjectAvailable(int32_t instanceID)
{
    ScopedMutexLock lock(m_Mutex);
    SerializedObjectIdentifier identifier;
    if (!InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
        return false;
    SerializedFile* file = FileOfIdentifier(identifier);
    const ClassTypeRecord* type = file != nullptr ? file->GetTypeOfObject(identifier.localIdentifierInFile) : nullptr;
    return type != nullptr && type->isAbstract == 0;
}

bool PersistentManager::IsObjectOnDisk(int32_t instanceID)
{
    SerializedObjectIdentifier identifier;
    return InstanceIDToSerializedObjectIdentifier(instanceID, identifier);
}

void PersistentManager::MakeObjectUnpersistent(int32_t instanceID, UnpersistMode mode)
{
    Object* object = nullptr;
    {
        ObjectRegistryLock registry;
        if (InstanceIDMap* map = GetInstanceIDMapLocked())
        {
            if (Object* const* found = map->Find(instanceID))
                object = *found;
        }
    }
    if (object != nullptr && !object->IsPersistent())
        return;
    {
        ScopedMutexLock lock(m_Mutex);
        SerializedObjectIdentifier identifier;
        if (mode == kUnpersistRecordDestroyed && InstanceIDToSerializedObjectIdentifier(instanceID, identifier) &&
            identifier.serializedFileIndex >= 0 &&
            static_cast<size_t>(identifier.serializedFileIndex) < m_Streams.size())
        {
            StreamNameSpace& stream = GetStream(identifier.serializedFileIndex);
            if (stream.stream != nullptr)
            {
                if (stream.destroyed == nullptr)
                    stream.destroyed = std::make_unique<std::vector<int64_t>>();
                stream.destroyed->push_back(identifier.localIdentifierInFile);
            }
        }
        RemoveInstanceID(instanceID);
    }
    if (object != nullptr)
        Object::SetIsPersistent(object, false);
}

bool PersistentManager::RemoveMappingsOfFile(const char* path)
{
    ScopedMutexLock lock(m_Mutex);
    const int32_t index = InsertPathName(path, false);
    if (index < 0)
        return false;
    auto first = m_IdentifierToInstance.lower_bound(SerializedObjectIdentifier{index, INT64_MIN});
    auto last = m_IdentifierToInstance.lower_bound(SerializedObjectIdentifier{index + 1, INT64_MIN});
    for (auto it = first; it != last; ++it)
        m_InstanceToIdentifier.erase(it->second);
    m_IdentifierToInstance.erase(first, last);
    return true;
}

int32_t PersistentManager::InstanceIDFromLocalFileIDForRead(int32_t fileID, int64_t pathID)
{
    ScopedMutexLock lock(m_Mutex);
    if (pathID == 0 || m_ActiveReadFile < 0)
        return 0;
    int32_t global = m_ActiveReadFile;
    if (fileID != 0)
    {
        const std::map<int32_t, int32_t>& locals = m_LocalToGlobal[m_ActiveReadFile];
        const auto found = locals.find(fileID);
        if (found == locals.end())
            return 0;
        global = found->second;
    }
    return SerializedObjectIdentifierToInstanceID(SerializedObjectIdentifier{global, pathID});
}

void PersistentManager::LocalFileIDFromInstanceIDForWrite(int32_t instanceID, int32_t& fileID, int64_t& pathID)
{
    ScopedMutexLock lock(m_Mutex);
    fileID = 0;
    pathID = 0;
    SerializedObjectIdentifier identifier;
    // Without a file being written there is no table to answer from.
    if (instanceID == 0 || m_ActiveWriteFile < 0 || !InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
        return;
    std::map<int32_t, int32_t>& globals = m_GlobalToLocal[m_ActiveWriteFile];
    auto found = globals.find(identifier.serializedFileIndex);
    if (found == globals.end())
    {
        SerializedFile* file = m_Streams[m_ActiveWriteFile].stream;
        if (file == nullptr)
            return;
        file->AddExternal(PathIDToFileIdentifier(identifier.serializedFileIndex));
        const int32_t local = static_cast<int32_t>(file->GetExternals().size());
        found = globals.emplace(identifier.serializedFileIndex, local).first;
        m_LocalToGlobal[m_ActiveWriteFile][local] = identifier.serializedFileIndex;
    }
    fileID = found->second;
    pathID = identifier.localIdentifierInFile;
}

bool PersistentManager::InstanceIDToSerializedObjectIdentifier(int32_t instanceID,
                                                               SerializedObjectIdentifier& identifier)
{
    ScopedMutexLock lock(m_Mutex);
    if (m_Range.fileIndex >= 0 && instanceID >= m_Range.first && instanceID <= m_Range.last)
    {
        identifier = SerializedObjectIdentifier{m_Range.fileIndex, (int64_t(instanceID) - m_Range.first) / 2};
        return true;
    }
    const auto found = m_InstanceToIdentifier.find(instanceID);
    if (found == m_InstanceToIdentifier.end())
    {
        identifier = SerializedObjectIdentifier{-1, 0};
        return false;
    }
    identifier = found->second;
    return true;
}

int32_t PersistentManager::SerializedObjectIdentifierToInstanceID(const SerializedObjectIdentifier& identifier)
{
    ScopedMutexLock lock(m_Mutex);
    if (identifier.serializedFileIndex == -1)
        return 0;
    if (identifier.serializedFileIndex == m_Range.fileIndex)
    {
        // Only path ids whose id lies inside the range belong to it.
        const int64_t id = int64_t(m_Range.first) + 2 * identifier.localIdentifierInFile;
        if (identifier.localIdentifierInFile >= 0 && id <= m_Range.last)
            return static_cast<int32_t>(id);
        return 0;
    }
    const auto found = m_IdentifierToInstance.find(identifier);
    if (found != m_IdentifierToInstance.end())
        return found->second;
    if (m_HighestInstanceID > INT32_MAX - 2)
    {
        ErrorString("No instance ids are left for objects of serialized files.");
        return 0;
    }
    m_HighestInstanceID += 2;
    m_IdentifierToInstance[identifier] = m_HighestInstanceID;
    m_InstanceToIdentifier[m_HighestInstanceID] = identifier;
    return m_HighestInstanceID;
}

void PersistentManager::RemoveInstanceID(int32_t instanceID)
{
    ScopedMutexLock lock(m_Mutex);
    const auto found = m_InstanceToIdentifier.find(instanceID);
    if (found == m_InstanceToIdentifier.end())
        return;
    m_IdentifierToInstance.erase(found->second);
    m_InstanceToIdentifier.erase(found);
}

int32_t PathNamePersistentManager::InsertPathName(const char* path, bool create)
{
    Lock();
    const std::string key = persistentmanagerdetail::LowerAscii(path);
    const auto found = m_Indices.find(key);
    int32_t index = found != m_Indices.end() ? found->second : -1;
    if (index < 0 && create)
    {
        index = static_cast<int32_t>(m_Paths.size());
        m_Paths.push_back(path);
        m_Indices.emplace(key, index);
        AddStreamSlot();
    }
    Unlock();
    return index;
}

std::string PathNamePersistentManager::PathIDToPathName(int32_t fileIndex)
{
    Lock();
    std::string path =
        fileIndex >= 0 && static_cast<size_t>(fileIndex) < m_Paths.size() ? m_Paths[fileIndex] : std::string();
    Unlock();
    return path;
}

FileIdentifier PathNamePersistentManager::PathIDToFileIdentifier(int32_t fileIndex)
{
    FileIdentifier identifier;
    const std::string path = PathIDToPathName(fileIndex);
    identifier.pathName.assign(path.data(), path.size());
    return identifier;
}

void InitPersistentManager()
{
    persistentmanagerdetail::s_Instance = new PathNamePersistentManager();
    SetPersistentManagerService(persistentmanagerdetail::s_Instance);
}

PersistentManager* PersistentManagerInstance()
{
    return persistentmanagerdetail::s_Instance;
}

void CleanupPersistentManager()
{
    SetPersistentManagerService(nullptr);
    delete persistentmanagerdetail::s_Instance;
    persistentmanagerdetail::s_Instance = nullptr;
}

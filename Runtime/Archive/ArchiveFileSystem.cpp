#include "Runtime/Archive/ArchiveFileSystem.h"

#include <cstring>
#include <new>
#include <string_view>

#include "Runtime/Archive/ArchiveReadFile.h"
#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Files/FileEntryRecord.h"

namespace
{
void DestroyReadFile(IFile* file)
{
    file->~IFile();
    FreeWithLabel(file, kMemFile);
}
} // namespace

ArchiveFileSystem::ArchiveFileSystem(const char* prefix)
    : m_Prefix(prefix), m_PublishedReaders(kMemDynamicArray), m_MountedArchives(kArchivePathMapMinimumBuckets)
{
    if (!m_Prefix.empty() && m_Prefix.back() == '/')
        m_Prefix.pop_back();
    InitializeArchivePathMap(m_MountedArchives);
}

ArchiveFileSystem::~ArchiveFileSystem()
{
    for (auto& mounted : m_MountedArchives)
        mounted.second->DropReference(kMemFile);
}

bool ArchiveFileSystem::MountArchive(const char* archivePath, const char* nodePrefix)
{
    void* memory =
        AllocateWithLabel(sizeof(ArchiveStorageReader), alignof(ArchiveStorageReader), kMemFile, 0, __FILE__, __LINE__);
    if (memory == nullptr)
        return false;
    ArchiveStorageReader* reader = new (memory) ArchiveStorageReader();
    if (reader->Open(archivePath, 0) != kArchiveReadOk)
    {
        reader->DropReference(kMemFile);
        return false;
    }
    reader->SetPrefix(EngineString(nodePrefix != nullptr ? nodePrefix : ""));
    bool inserted = false;
    {
        ScopedMutexLock lock(m_Mutex);
        inserted = m_MountedArchives.insert(ReaderMap::value_type(EngineString(archivePath), reader)).second;
        if (inserted)
            Publish(reader);
    }
    // Ends the open that Open left for us; the published nodes reopen the file as they are read.
    reader->CloseArchiveFile();
    if (!inserted)
        reader->DropReference(kMemFile);
    return inserted;
}

bool ArchiveFileSystem::AddReader(ArchiveStorageReader* reader)
{
    ScopedMutexLock lock(m_Mutex);
    Publish(reader);
    return true;
}

bool ArchiveFileSystem::RemoveReader(ArchiveStorageReader* reader)
{
    ScopedMutexLock lock(m_Mutex);
    for (size_t i = 0; i < m_PublishedReaders.size(); ++i)
    {
        if (m_PublishedReaders[i] != reader)
            continue;
        for (const StorageNode& node : reader->GetNodes())
        {
            auto found = m_NodeMap.find(reader->GetPrefix() + node.path);
            if (found != m_NodeMap.end() && found->second.reader == reader)
                m_NodeMap.erase(found);
        }
        std::memmove(m_PublishedReaders.data() + i, m_PublishedReaders.data() + i + 1,
                     (m_PublishedReaders.size() - i - 1) * sizeof(ArchiveStorageReader*));
        m_PublishedReaders.resize(m_PublishedReaders.size() - 1);
        break;
    }
    return true;
}

bool ArchiveFileSystem::HasReaders()
{
    ScopedMutexLock lock(m_Mutex);
    return !m_PublishedReaders.empty();
}

void ArchiveFileSystem::Publish(ArchiveStorageReader* reader)
{
    m_PublishedReaders.push_back(reader);
    for (const StorageNode& node : reader->GetNodes())
        m_NodeMap[reader->GetPrefix() + node.path] = PublishedNode{reader, &node};
}

EngineString ArchiveFileSystem::NodeKey(const char* path) const
{
    std::string_view rest(path);
    if (rest.starts_with(std::string_view(m_Prefix)))
        rest.remove_prefix(m_Prefix.size());
    if (rest.starts_with('/'))
        rest.remove_prefix(1);
    return EngineString(rest);
}

const StorageNode* ArchiveFileSystem::FindNode(const char* path) const
{
    auto found = m_NodeMap.find(NodeKey(path));
    return found != m_NodeMap.end() ? found->second.node : nullptr;
}

bool ArchiveFileSystem::Open(FileEntryRecord& entry, FileOpenMode mode, int)
{
    if (mode != kFileModeRead)
        return false;
    ArchiveStorageReader* reader = nullptr;
    const StorageNode* node = nullptr;
    {
        ScopedMutexLock lock(m_Mutex);
        auto found = m_NodeMap.find(NodeKey(entry.path));
        if (found == m_NodeMap.end())
            return false;
        reader = found->second.reader;
        node = found->second.node;
        // Taken under the mutex, so a concurrent RemoveReader cannot free the reader in between.
        reader->AddReference();
    }
    void* memory =
        AllocateWithLabel(sizeof(ArchiveReadFile), alignof(ArchiveReadFile), kMemFile, 0, __FILE__, __LINE__);
    if (memory == nullptr || !reader->OpenArchiveFile())
    {
        if (memory != nullptr)
            FreeWithLabel(memory, kMemFile);
        reader->DropReference(kMemFile);
        entry.error = kFileErrorFailed;
        return false;
    }
    SetOpenFile(entry, new (memory) ArchiveReadFile(reader, node));
    return true;
}

bool ArchiveFileSystem::Close(FileEntryRecord& entry)
{
    // Nothing open is no failure: an accessor closes again when it is destroyed.
    IFile* file = OpenFileOf(entry);
    if (file == nullptr)
        return true;
    DestroyReadFile(file);
    entry.file = nullptr;
    entry.error = kFileErrorNone;
    return true;
}

uint64_t ArchiveFileSystem::Size(FileEntryRecord& entry)
{
    if (const IFile* file = OpenFileOf(entry))
        return file->Size();
    ScopedMutexLock lock(m_Mutex);
    const StorageNode* node = FindNode(entry.path);
    return node != nullptr ? node->size : 0;
}

bool ArchiveFileSystem::CanHandle(const char* path)
{
    return std::strstr(path, m_Prefix.c_str()) != nullptr;
}

EngineString ArchiveFileSystem::ToAbsolute(const char* path)
{
    return JoinPathComponents(m_Prefix, EngineString(path));
}

bool ArchiveFileSystem::IsAbsolute(const char* path)
{
    return std::string_view(path).starts_with(std::string_view(m_Prefix));
}

const char* ArchiveFileSystem::Name() const
{
    return "Archive";
}

bool ArchiveFileSystem::Parent(const char* path, EngineString& parent)
{
    parent = GetParentPath(EngineString(path));
    ScopedMutexLock lock(m_Mutex);
    return FindNode(parent.c_str()) != nullptr;
}

const char* ArchiveFileSystem::FileName(const char* path)
{
    return path;
}

bool ArchiveFileSystem::IsDirectory(FileEntryRecord& entry)
{
    ScopedMutexLock lock(m_Mutex);
    const StorageNode* node = FindNode(entry.path);
    return node != nullptr && (node->flags & kNodeDirectory) != 0;
}

bool ArchiveFileSystem::IsMarked(FileEntryRecord&)
{
    return false;
}
bool ArchiveFileSystem::IsSymLink(FileEntryRecord&)
{
    return false;
}
FileTime ArchiveFileSystem::ModificationTime(FileEntryRecord&)
{
    return FileTime{0, 0, 0};
}
bool ArchiveFileSystem::IsLocked(FileEntryRecord&)
{
    return false;
}
bool ArchiveFileSystem::CreateDirectory(FileEntryRecord&)
{
    return false;
}
bool ArchiveFileSystem::Delete(FileEntryRecord&, bool)
{
    return false;
}
bool ArchiveFileSystem::DeleteTree(FileEntryRecord&)
{
    return false;
}
bool ArchiveFileSystem::Resolve(FileEntryRecord&, FileEntryRecord&)
{
    return false;
}
bool ArchiveFileSystem::Lock(FileEntryRecord&, FileLockOperation)
{
    return false;
}
bool ArchiveFileSystem::Copy(FileEntryRecord&, FileEntryRecord&)
{
    return false;
}
bool ArchiveFileSystem::ExistsUnlessFlagged(FileEntryRecord&, uint32_t)
{
    return false;
}
bool ArchiveFileSystem::Touch(FileEntryRecord&)
{
    return false;
}

bool ArchiveFileSystem::Exists(FileEntryRecord& entry)
{
    ScopedMutexLock lock(m_Mutex);
    return FindNode(entry.path) != nullptr;
}

bool ArchiveFileSystem::Enumerate(FileEntryRecord& entry, dynamic_array<FileEnumerationRecord>& records, bool recursive,
                                  uint64_t*, uint32_t filter)
{
    EngineString key = NodeKey(entry.path);
    if (!key.empty() && key.back() == '/')
        key.pop_back();
    const bool absolute = IsAbsolute(entry.path);

    ScopedMutexLock lock(m_Mutex);
    NodeMap::const_iterator it;
    if (key.empty())
    {
        if (m_NodeMap.empty())
            return false;
        it = m_NodeMap.begin();
    }
    else
    {
        it = m_NodeMap.find(key);
        if (it == m_NodeMap.end())
            return false;
        ++it;
    }
    const std::string_view keyView(key);
    for (; it != m_NodeMap.end(); ++it)
    {
        const std::string_view path(it->first);
        if (!path.starts_with(keyView))
            break;
        size_t childStart = 0;
        if (!keyView.empty())
        {
            if (path.size() <= keyView.size() || path[keyView.size()] != '/')
                continue;
            childStart = keyView.size() + 1;
        }
        if (!recursive && path.find('/', childStart) != std::string_view::npos)
            continue;

        FileEnumerationRecord record{};
        EngineString full = absolute ? m_Prefix + "/" + it->first : it->first;
        const size_t length = std::min(full.size(), kMaxPathLength);
        std::memcpy(record.path, full.data(), length);
        record.path[length] = '\0';
        record.isDirectory = (it->second.node->flags & kNodeDirectory) != 0;
        if (!EnumerationFilterSkips(record, filter))
            records.push_back(record);
    }
    return true;
}

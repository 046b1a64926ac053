#include "Runtime/Files/Memory/MemoryFileSystem.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Files/FileEntryRecord.h"
#include "Runtime/Files/Memory/MemoryFile.h"
#include "Runtime/Files/Memory/MultiBlocksMemoryFileData.h"

namespace
{
// key lies below folder: it continues the folder's key with a separator.
bool IsBelowFolderKey(const EngineString& key, const EngineString& folder)
{
    if (folder.empty())
        return !key.empty();
    if (key.size() <= folder.size() || !std::string_view(key).starts_with(std::string_view(folder)))
        return false;
    return key[folder.size()] == '/' || folder.back() == '/';
}

bool KeyStartsWith(const EngineString& key, const EngineString& text)
{
    return std::string_view(key).starts_with(std::string_view(text));
}

void AppendEnumerationRecord(dynamic_array<FileEnumerationRecord>& records, const EngineString& path, bool isDirectory,
                             const FileTime& time, uint32_t filter)
{
    FileEnumerationRecord record = {};
    const size_t length = std::min(path.size(), kMaxPathLength);
    std::memcpy(record.path, path.data(), length);
    record.path[length] = '\0';
    record.modificationTime = time;
    record.isDirectory = isDirectory;
    if (!EnumerationFilterSkips(record, filter))
        records.push_back(record);
}
} // namespace

MemoryFileSystem::MemoryFileSystem(const char* prefix) : m_Prefix(prefix)
{
    if (!m_Prefix.empty() && m_Prefix.back() == '/')
        m_Prefix.pop_back();
    m_Nodes.emplace(EngineString(), Node());
}

MemoryFileSystem::~MemoryFileSystem()
{
    for (auto& item : m_Nodes)
        ReleaseNode(item.second);
}

void MemoryFileSystem::ReleaseNode(Node& node)
{
    if (node.data != nullptr)
        node.data->Release();
    node.data = nullptr;
}

EngineString MemoryFileSystem::StripPath(const char* path) const
{
    const char* rest = SkipPathPrefix(path, m_Prefix.c_str(), m_Prefix.size(), false);
    EngineString stripped(rest);
    if (!stripped.empty() && stripped.back() == '/')
        stripped.pop_back();
    return stripped;
}

EngineString MemoryFileSystem::KeyOf(const char* path) const
{
    EngineString key = StripPath(path);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return key;
}

MemoryFileSystem::Node* MemoryFileSystem::FindNode(const char* path)
{
    auto found = m_Nodes.find(KeyOf(path));
    return found != m_Nodes.end() ? &found->second : nullptr;
}

MemoryFileSystem::Node* MemoryFileSystem::CreateNode(const char* path, bool isFolder)
{
    EngineString key = KeyOf(path);
    auto found = m_Nodes.find(key);
    if (found != m_Nodes.end())
        return &found->second;
    Node node;
    if (!isFolder)
    {
        node.data = NewMemoryFileData<MultiBlocksMemoryFileData>(kMemFile, kMemoryFileBlockSize);
        if (node.data == nullptr)
            return nullptr;
    }
    EngineString stripped = StripPath(path);
    if (stripped != key)
        node.name = stripped;
    return &m_Nodes.emplace(std::move(key), std::move(node)).first->second;
}

bool MemoryFileSystem::Open(FileEntryRecord& entry, FileOpenMode mode, int)
{
    MemoryFile* file = nullptr;
    {
        ScopedMutexLock lock(m_Mutex);
        Node* node = nullptr;
        int previousState = kNodeIdle;
        if (mode == kFileModeRead)
        {
            node = FindNode(entry.path);
            if (node == nullptr || (node->data != nullptr && node->state == kNodeOpenForWriting))
                return false;
            previousState = node->state;
            node->state = kNodeOpenForReading;
            file = NewLabelledFile<MemoryFile>(kMemFile, kMemFile, node->data, kFileModeRead);
        }
        else if (mode == kFileModeWrite || mode == kFileModeReadWrite || mode == kFileModeAppend)
        {
            node = CreateNode(entry.path, false);
            if (node == nullptr || node->data == nullptr || node->state == kNodeOpenForWriting)
                return false;
            // Bytes another node still holds are copied before this one changes them; a sole
            // holder may write in place.
            if (node->shared && node->data->GetRefCount() > 1)
            {
                MemoryFileData* clone = node->data->Clone();
                if (clone == nullptr)
                    return false;
                node->data->Release();
                node->data = clone;
            }
            node->shared = false;
            previousState = node->state;
            node->state = kNodeOpenForWriting;
            file = NewLabelledFile<MemoryFile>(kMemFile, kMemFile, node->data, mode);
            if (file != nullptr && mode == kFileModeWrite)
                file->SetLength(0);
            if (file != nullptr && mode == kFileModeAppend && !file->Seek(0, kFileSeekEnd))
                file->Close();
        }
        else
            return false;

        if (file == nullptr || !file->IsValid())
        {
            // Nobody will close this open, so the node must not stay taken.
            node->state = previousState;
            if (file != nullptr)
                entry.error = kFileErrorFailed;
            DeleteLabelledFile(file, kMemFile);
            return false;
        }
    }
    SetOpenFile(entry, file);
    return true;
}

bool MemoryFileSystem::Close(FileEntryRecord& entry)
{
    if (entry.file != nullptr)
    {
        DeleteLabelledFile(OpenFileOf(entry), kMemFile);
        entry.error = kFileErrorNone;
        entry.file = nullptr;
    }
    ScopedMutexLock lock(m_Mutex);
    Node* node = FindNode(entry.path);
    if (node != nullptr && (node->data == nullptr || node->data->GetRefCount() == 1))
        node->state = kNodeIdle;
    return true;
}

uint64_t MemoryFileSystem::Size(FileEntryRecord& entry)
{
    if (const IFile* file = OpenFileOf(entry))
        return file->Size();
    ScopedMutexLock lock(m_Mutex);
    Node* node = FindNode(entry.path);
    return node != nullptr && node->data != nullptr ? node->data->Size() : 0;
}

bool MemoryFileSystem::CanHandle(const char* path)
{
    return std::strstr(path, m_Prefix.c_str()) != nullptr;
}

EngineString MemoryFileSystem::ToAbsolute(const char* path)
{
    return JoinPathComponents(m_Prefix, EngineString(path));
}

bool MemoryFileSystem::IsAbsolute(const char* path)
{
    return std::strncmp(path, m_Prefix.c_str(), m_Prefix.size()) == 0;
}

bool MemoryFileSystem::Parent(const char* path, EngineString& parent)
{
    parent = GetParentPath(EngineString(path));
    ScopedMutexLock lock(m_Mutex);
    return FindNode(parent.c_str()) != nullptr;
}

const char* MemoryFileSystem::FileName(const char* path)
{
    if (const char* slash = std::strrchr(path, '/'))
        return slash + 1;
    if (const char* backslash = std::strrchr(path, '\\'))
        return backslash + 1;
    return path;
}

bool MemoryFileSystem::IsDirectory(FileEntryRecord& entry)
{
    ScopedMutexLock lock(m_Mutex);
    Node* node = FindNode(entry.path);
    return node != nullptr && node->data == nullptr;
}

bool MemoryFileSystem::IsMarked(FileEntryRecord& entry)
{
    ScopedMutexLock lock(m_Mutex);
    Node* node = FindNode(entry.path);
    return node != nullptr && (node->flags & kFileFlagMarked) != 0;
}

bool MemoryFileSystem::IsSymLink(FileEntryRecord&)
{
    return false;
}

FileTime MemoryFileSystem::ModificationTime(FileEntryRecord& entry)
{
    ScopedMutexLock lock(m_Mutex);
    Node* node = FindNode(entry.path);
    return node != nullptr ? node->time : FileTime{};
}

bool MemoryFileSystem::IsLocked(FileEntryRecord& entry)
{
    ScopedMutexLock lock(m_Mutex);
    Node* node = FindNode(entry.path);
    return node != nullptr && node->data != nullptr && node->state == kNodeOpenForWriting;
}

bool MemoryFileSystem::SetFlags(FileEntryRecord& entry, uint32_t mask, uint32_t value)
{
    ScopedMutexLock lock(m_Mutex);
    Node* node = FindNode(entry.path);
    if (node == nullptr)
        return false;
    node->flags = value | (node->flags & ~mask);
    return true;
}

bool MemoryFileSystem::CreateFile(FileEntryRecord& entry)
{
    ScopedMutexLock lock(m_Mutex);
    if (FindNode(entry.path) != nullptr)
        return false;
    return CreateNode(entry.path, false) != nullptr;
}

bool MemoryFileSystem::CreateDirectory(FileEntryRecord& entry)
{
    const char* path = entry.path;
    if (path[0] == '/' && path[1] != '/')
        ++path;
    ScopedMutexLock lock(m_Mutex);
    if (FindNode(path) != nullptr)
        return false;
    return CreateNode(path, true) != nullptr;
}

bool MemoryFileSystem::Delete(FileEntryRecord& entry, bool recursive)
{
    const EngineString key = KeyOf(entry.path);
    if (key.empty())
        return false;
    ScopedMutexLock lock(m_Mutex);
    auto node = m_Nodes.find(key);
    if (node == m_Nodes.end())
        return false;
    if (node->second.data == nullptr)
    {
        // Children follow the folder in key order, mixed with siblings such as "folder.ext".
        auto last = std::next(node);
        bool hasChildren = false;
        for (; last != m_Nodes.end() && KeyStartsWith(last->first, key); ++last)
            hasChildren = hasChildren || IsBelowFolderKey(last->first, key);
        if (hasChildren && !recursive)
            return false;
        for (auto child = std::next(node); child != last;)
        {
            if (IsBelowFolderKey(child->first, key))
            {
                ReleaseNode(child->second);
                child = m_Nodes.erase(child);
            }
            else
                ++child;
        }
    }
    ReleaseNode(node->second);
    m_Nodes.erase(node);
    return true;
}

bool MemoryFileSystem::DeleteTree(FileEntryRecord&)
{
    return false;
}

bool MemoryFileSystem::Resolve(FileEntryRecord&, FileEntryRecord&)
{
    return false;
}

bool MemoryFileSystem::Lock(FileEntryRecord&, FileLockOperation)
{
    ScopedMutexLock lock(m_Mutex);
    return false;
}

bool MemoryFileSystem::Copy(FileEntryRecord& source, FileEntryRecord& destination)
{
    ScopedMutexLock lock(m_Mutex);
    Node* from = FindNode(source.path);
    if (from == nullptr || from->data == nullptr || from->state == kNodeOpenForWriting)
        return false;
    Node* existing = FindNode(destination.path);
    if (existing == from)
        return true;
    // A writer still holds the destination's old bytes; replacing them under it would drop its
    // writes and leave the node taken.
    if (existing != nullptr && existing->data != nullptr && existing->state == kNodeOpenForWriting)
        return false;
    Node* to = existing != nullptr ? existing : CreateNode(destination.path, true);
    if (to == nullptr)
        return false;
    from->data->AddReference();
    ReleaseNode(*to);
    to->data = from->data;
    // Both sides hold the same bytes now: whichever is written first gets a copy of its own.
    to->shared = true;
    from->shared = true;
    return true;
}

bool MemoryFileSystem::Move(FileEntryRecord& source, FileEntryRecord& destination)
{
    const EngineString sourceKey = KeyOf(source.path);
    if (sourceKey.empty())
        return false;
    const EngineString destinationKey = KeyOf(destination.path);
    ScopedMutexLock lock(m_Mutex);
    Node* target = FindNode(destination.path);
    if (target != nullptr && target->data == nullptr)
        return false;
    auto from = m_Nodes.find(sourceKey);
    if (from == m_Nodes.end())
        return false;
    // Onto itself or below itself would overwrite the nodes being moved.
    if (destinationKey == sourceKey || IsBelowFolderKey(destinationKey, sourceKey))
        return false;
    if (target != nullptr && target->state == kNodeOpenForWriting)
        return false;

    std::vector<EngineString> items{from->first};
    if (from->second.data == nullptr)
        for (auto node = std::next(from); node != m_Nodes.end() && KeyStartsWith(node->first, sourceKey); ++node)
            if (IsBelowFolderKey(node->first, sourceKey))
                items.push_back(node->first);
    for (const EngineString& key : items)
        if (m_Nodes.find(key)->second.state == kNodeOpenForWriting)
            return false;

    const EngineString sourceText = from->second.name.empty() ? from->first : from->second.name;
    for (const EngineString& key : items)
    {
        auto item = m_Nodes.find(key);
        const EngineString& itemText = item->second.name.empty() ? item->first : item->second.name;
        // Keys and names of the items below share the source's text up to its length.
        EngineString newPath(destination.path);
        newPath.append(itemText.data() + sourceText.size(), itemText.size() - sourceText.size());
        Node* moved = FindNode(newPath.c_str());
        if (moved != nullptr)
            ReleaseNode(*moved);
        else if ((moved = CreateNode(newPath.c_str(), true)) == nullptr)
            return false;
        moved->data = item->second.data;
        moved->time = item->second.time;
        moved->flags = item->second.flags;
        moved->shared = item->second.shared;
        item->second.data = nullptr;
        m_Nodes.erase(item);
    }
    return true;
}

bool MemoryFileSystem::ExistsUnlessFlagged(FileEntryRecord&, uint32_t)
{
    return false;
}

bool MemoryFileSystem::Enumerate(FileEntryRecord& entry, dynamic_array<FileEnumerationRecord>& records, bool recursive,
                                 uint64_t*, uint32_t filter)
{
    const bool absolute = IsAbsolute(entry.path);
    const EngineString key = KeyOf(entry.path);
    ScopedMutexLock lock(m_Mutex);
    auto node = key.empty() ? m_Nodes.begin() : m_Nodes.find(key);
    if (node == m_Nodes.end())
        return false;
    const size_t skip = key.empty() ? 0 : key.size() + 1;
    EngineString pathStart;
    if (absolute)
    {
        pathStart = m_Prefix;
        pathStart.push_back('/');
    }
    for (++node; node != m_Nodes.end() && KeyStartsWith(node->first, key); ++node)
    {
        if (!IsBelowFolderKey(node->first, key))
            continue;
        const EngineString& nodeKey = node->first;
        if (!recursive && nodeKey.find('/', std::min(skip, nodeKey.size())) != EngineString::npos)
            continue;
        EngineString path = pathStart;
        path.append(node->second.name.empty() ? nodeKey : node->second.name);
        AppendEnumerationRecord(records, path, node->second.data == nullptr, node->second.time, filter);
    }
    return true;
}

bool MemoryFileSystem::Touch(FileEntryRecord&)
{
    ScopedMutexLock lock(m_Mutex);
    return false;
}

bool MemoryFileSystem::Exists(FileEntryRecord& entry)
{
    ScopedMutexLock lock(m_Mutex);
    return FindNode(entry.path) != nullptr;
}

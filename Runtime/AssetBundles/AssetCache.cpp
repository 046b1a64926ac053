#include "Runtime/AssetBundles/AssetCache.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Services/PlatformFoldersService.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Core/Utilities/Hash.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Files/FileEntryRecord.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Files/HexText.h"

namespace assetcachedetail
{
constexpr const char* kInfoFileName = "__info";
constexpr const char* kLockFileName = "__lock";
constexpr int kTemporaryFolderAttempts = 100;
// Excluded from device backup.
constexpr uint32_t kBackupExclusionAttribute = 10;

CacheRegistry* s_Registry = nullptr;
std::mutex s_DirectoryMutex;

int64_t Now()
{
    return static_cast<int64_t>(time(nullptr));
}

bool IsZeroHash(const Hash128& hash)
{
    for (uint8_t byte : hash.bytes)
    {
        if (byte != 0)
            return false;
    }
    return true;
}

// The text replaces the file in one rename, so a process killed while writing leaves the old file.
bool WriteTextFileWhole(const EngineString& path, const std::string& text)
{
    const EngineString temporary = path + ".tmp";
    if (!WriteBytesToFile(text.data(), text.size(), temporary.c_str()))
    {
        RemovePathRecursively(temporary.c_str());
        return false;
    }
    FileEntryRecord source(temporary.c_str());
    FileEntryRecord destination(path.c_str());
    if (source.handler == nullptr || !source.handler->Move(source, destination))
    {
        RemovePathRecursively(temporary.c_str());
        return false;
    }
    ApplyFileAttributes(path.c_str(), kBackupExclusionAttribute, kBackupExclusionAttribute);
    return true;
}

// The lines of the folder's information file, empty ones dropped; false without the file.
bool ReadInfoLines(const char* folder, std::vector<EngineString>& lines)
{
    EngineString text;
    const EngineString path = JoinPathComponents(EngineString(folder), EngineString(kInfoFileName));
    if (!FileExists(path.c_str()) || !ReadTextFile(text, path.c_str()))
        return false;
    for (EngineString& line : SplitString(text.c_str(), text.size(), '\n'))
    {
        if (!line.empty())
            lines.push_back(std::move(line));
    }
    return true;
}

bool ParseInt64(const EngineString& text, int64_t& value)
{
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || errno != 0)
        return false;
    value = static_cast<int64_t>(parsed);
    return true;
}

bool IsLockedFolder(const char* path)
{
    return IsFileLocked(path);
}
} // namespace assetcachedetail

EngineString GetCacheRootPath()
{
    const char* library = GetLibraryFolderPath();
    if (library == nullptr || library[0] == '\0')
        return EngineString();
    return JoinPathComponents(EngineString(library), EngineString("TessalyCache"));
}

EngineString GetCachePath(const char* relativePath, bool create)
{
    const EngineString root = GetCacheRootPath();
    if (relativePath[0] == '\0' && !create)
        return root;
    const EngineString path = JoinPathComponents(root, EngineString(relativePath));
    if (create && !DirectoryExists(path.c_str()))
    {
        std::lock_guard<std::mutex> lock(assetcachedetail::s_DirectoryMutex);
        if (!DirectoryExists(path.c_str()) && !CreateDirectoryRecursive(path.c_str()))
            return EngineString();
    }
    return path;
}

uint64_t GetFolderSize(const char* path)
{
    std::set<EngineString> items;
    GetFolderContentsAtPath(path, items, kFolderContentsFullPath);
    uint64_t size = 0;
    for (const EngineString& item : items)
        size += DirectoryExists(item.c_str()) ? GetFolderSize(item.c_str()) : GetFileLength(item.c_str());
    return size;
}

uint32_t WriteEntryInfo(const char* folder, const std::vector<EngineString>& names, const int64_t* timeStamp)
{
    using namespace assetcachedetail;
    // The stamp is written as 64 bits: a 32-bit form would wrap in 2038.
    std::string text =
        FormatToString("-1\n%" PRId64 "\n%zu\n", timeStamp != nullptr ? *timeStamp : Now(), names.size());
    for (const EngineString& name : names)
    {
        text.append(name.c_str(), name.size());
        text += '\n';
    }
    const EngineString path = JoinPathComponents(EngineString(folder), EngineString(kInfoFileName));
    if (!WriteTextFileWhole(path, text))
        return 0;
    return static_cast<uint32_t>(text.size());
}

bool ReadEntryInfo(const char* folder, int64_t* timeStamp, std::vector<EngineString>* names)
{
    using namespace assetcachedetail;
    std::vector<EngineString> lines;
    if (!ReadInfoLines(folder, lines) || lines.size() < 3)
        return false;
    int64_t marker = 0;
    int64_t stamp = 0;
    int64_t count = 0;
    if (!ParseInt64(lines[0], marker) || marker >= 0 || !ParseInt64(lines[1], stamp) || !ParseInt64(lines[2], count))
        return false;
    if (timeStamp != nullptr)
        *timeStamp = stamp;
    if (names == nullptr)
        return true;
    if (count < 0 || static_cast<uint64_t>(count) > lines.size() - 3)
        return false;
    names->assign(lines.begin() + 3, lines.begin() + 3 + count);
    return true;
}

bool ReadCacheInfo(const char* folder, int64_t& expiration, int64_t& oldest)
{
    using namespace assetcachedetail;
    std::vector<EngineString> lines;
    if (!ReadInfoLines(folder, lines) || lines.empty())
        return false;
    if (!ParseInt64(lines[0], expiration))
        return false;
    if (lines.size() < 2)
        return true;
    int64_t marker = 0;
    if (!ParseInt64(lines[1], marker) || marker <= 0 || lines.size() < 3)
        return false;
    return ParseInt64(lines[2], oldest);
}

EngineString GetCacheTempFolder()
{
    const EngineString area = GetCachePath("Temp", true);
    if (area.empty())
    {
        ErrorString("Failed to get Caching Temp directory!");
        return EngineString();
    }
    return CreateTemporaryCacheDirectory((area + "/").c_str(), assetcachedetail::kTemporaryFolderAttempts);
}

bool MoveCacheFolder(const char* from, const char* to)
{
    if (PathExists(to))
    {
        ErrorString(FormatToString("Unable to move cache folder '%s' to '%s': destination exists", from, to).c_str());
        return false;
    }
    FileEntryRecord source(from);
    FileEntryRecord destination(to);
    if (source.handler != nullptr && source.handler->Move(source, destination))
    {
        ApplyFileAttributes(to, 1, 0);
        return true;
    }
    ErrorString(FormatToString("Unable to move cache folder '%s' to '%s': error code - %d", from, to,
                               static_cast<int>(source.error))
                    .c_str());
    return false;
}

void CleanCacheTempFolder()
{
    using namespace assetcachedetail;
    const EngineString area = JoinPathComponents(GetCacheRootPath(), EngineString("Temp"));
    if (!DirectoryExists(area.c_str()))
        return;
    std::set<EngineString> children;
    GetFolderContentsAtPath(area.c_str(), children, kFolderContentsFullPath);
    for (const EngineString& child : children)
    {
        const EngineString lock = JoinPathComponents(child, EngineString(kLockFileName));
        if (!FileExists(lock.c_str()) || !IsLockedFolder(child.c_str()))
            RemovePathRecursively(child.c_str());
    }
}

AssetCache::~AssetCache()
{
    m_IndexReady.store(true);
    if (m_IndexThreadStarted)
        m_IndexThread.Join(1);
}

void AssetCache::Open(const char* relativePath, bool readIndex)
{
    m_RelativePath = relativePath;
    m_ExpirationTime = assetcachedetail::Now() + m_ExpirationDelay;
    // The first line of the cache's information file is taken even when the rest is malformed.
    int64_t oldest = 0;
    ReadCacheInfo(GetFolder("", false).c_str(), m_ExpirationTime, oldest);
    if (!readIndex)
    {
        m_IndexReady.store(true);
        return;
    }
    m_IndexReady.store(false);
    {
        ScopedMutexLock lock(m_Mutex);
        m_UsedBytes = 0;
        m_Entries.clear();
    }
    m_IndexThread.SetName("ReadCacheIndex");
    m_IndexThreadStarted = m_IndexThread.Start(&AssetCache::ReadCacheIndexThread, this);
    if (!m_IndexThreadStarted)
        m_IndexReady.store(true);
}

void* AssetCache::ReadCacheIndexThread(void* data)
{
    auto* cache = static_cast<AssetCache*>(data);
    const EngineString folder = cache->GetFolder("", false);
    std::set<EngineString> children;
    GetFolderContentsAtPath(folder.c_str(), children, kFolderContentsFullPath);
    for (const EngineString& child : children)
    {
        if (cache->m_IndexReady.load() || cache->m_IndexThread.IsQuitRequested())
            break;
        if (DirectoryExists(child.c_str()))
            cache->AddEntry(child.c_str(), GetFolderSize(child.c_str()));
    }
    ScopedMutexLock lock(cache->m_Mutex);
    cache->WriteCacheInfo(false);
    cache->m_IndexReady.store(true);
    return nullptr;
}

EngineString AssetCache::GetFolder(const char* relativePath, bool create) const
{
    return GetCachePath(JoinPathComponents(m_RelativePath, EngineString(relativePath)).c_str(), create);
}

EngineString AssetCache::GetEntryName(const char* url, const Hash128& versionHash)
{
    EngineString name = GetPathLastComponent(EngineString(url));
    const size_t query = name.find('?');
    if (query != EngineString::npos)
        name = EngineString(std::string_view(name.c_str(), query));
    if (!assetcachedetail::IsZeroHash(versionHash))
        name += FormatHash128Hex(versionHash.bytes);
    return Sha1HexDigest(name.c_str(), name.size());
}

uint64_t AssetCache::GetAvailableSpace()
{
    const uint64_t used = GetUsedBytes();
    const uint64_t room = used > m_MaximumBytes ? 0 : m_MaximumBytes - used;
    uint64_t volume = 0;
    FileSystemRoot* root = FileSystemRootInstance();
    const EngineString path = GetCachePath("", true);
    if (root != nullptr && !path.empty() && root->GetFreeSpace(path.c_str(), volume))
        return volume < room ? volume : room;
    return room;
}

bool AssetCache::IsEvictable(const Entry& entry) const
{
    return DirectoryExists(entry.path.c_str()) && m_InUse.count(entry.path) == 0 &&
           !assetcachedetail::IsLockedFolder(entry.path.c_str());
}

bool AssetCache::EvictUntil(uint64_t bytes, uint64_t& room, bool countVolume)
{
    for (auto entry = m_Entries.begin(); entry != m_Entries.end() && room < bytes;)
    {
        if (!IsEvictable(entry->second) || !RemovePathRecursively(entry->second.path.c_str()))
        {
            ++entry;
            continue;
        }
        const uint64_t size = entry->second.size;
        m_UsedBytes = size > m_UsedBytes ? 0 : m_UsedBytes - size;
        room = countVolume ? room + size : (m_UsedBytes > m_MaximumBytes ? 0 : m_MaximumBytes - m_UsedBytes);
        entry = m_Entries.erase(entry);
    }
    return room >= bytes;
}

bool AssetCache::EnsureSpace(uint64_t bytes)
{
    uint64_t room = GetAvailableSpace();
    ScopedMutexLock lock(m_Mutex);
    if (room >= bytes)
        return true;
    return EvictUntil(bytes, room, true);
}

bool AssetCache::FreeSpace(uint64_t bytes)
{
    ScopedMutexLock lock(m_Mutex);
    uint64_t room = m_UsedBytes > m_MaximumBytes ? 0 : m_MaximumBytes - m_UsedBytes;
    if (room >= bytes)
        return true;
    return EvictUntil(bytes, room, false);
}

void AssetCache::MarkEntryInUse(const char* path)
{
    ScopedMutexLock lock(m_Mutex);
    m_InUse.insert(EngineString(path));
}

void AssetCache::ReleaseEntry(const char* path)
{
    ScopedMutexLock lock(m_Mutex);
    m_InUse.erase(EngineString(path));
}

void AssetCache::AddEntry(const char* path, uint64_t size)
{
    int64_t stamp = 0;
    if (!ReadEntryInfo(path, &stamp, nullptr))
        stamp = 0;
    if (stamp > 0 && stamp < assetcachedetail::Now() - m_ExpirationDelay)
    {
        RemovePathRecursively(path);
        return;
    }
    ScopedMutexLock lock(m_Mutex);
    // A folder indexed again (a download replacing its entry, or met by the index thread as well) is
    // counted once.
    for (auto entry = m_Entries.begin(); entry != m_Entries.end(); ++entry)
    {
        if (entry->second.path != path)
            continue;
        m_UsedBytes = entry->second.size > m_UsedBytes ? 0 : m_UsedBytes - entry->second.size;
        m_Entries.erase(entry);
        break;
    }
    m_UsedBytes += size;
    m_Entries.emplace(stamp, Entry{EngineString(path), size, stamp});
}

void AssetCache::TouchEntry(const char* path, int64_t timeStamp)
{
    ScopedMutexLock lock(m_Mutex);
    for (auto entry = m_Entries.begin(); entry != m_Entries.end(); ++entry)
    {
        if (entry->second.path != path)
            continue;
        Entry touched = entry->second;
        touched.timeStamp = timeStamp;
        m_Entries.erase(entry);
        m_Entries.emplace(timeStamp, std::move(touched));
        return;
    }
}

void AssetCache::WriteCacheInfo(bool update)
{
    const EngineString folder = GetFolder("", false);
    if (!DirectoryExists(folder.c_str()))
        return;
    if (update)
        m_ExpirationTime = assetcachedetail::Now() + m_ExpirationDelay;
    const int64_t oldest = m_Entries.empty() ? 0 : m_Entries.begin()->first;
    const std::string text = FormatToString("%" PRId64 "\n%d\n%" PRId64 "\n", m_ExpirationTime, 1, oldest);
    assetcachedetail::WriteTextFileWhole(JoinPathComponents(folder, EngineString(assetcachedetail::kInfoFileName)),
                                         text);
}

uint64_t AssetCache::GetUsedBytes()
{
    ScopedMutexLock lock(m_Mutex);
    return m_UsedBytes;
}

std::vector<AssetCache::Entry> AssetCache::GetEntries()
{
    ScopedMutexLock lock(m_Mutex);
    std::vector<Entry> entries;
    for (const auto& [stamp, entry] : m_Entries)
        entries.push_back(entry);
    return entries;
}

CacheRegistry::~CacheRegistry()
{
    DestroyCurrentCache();
}

void CacheRegistry::DestroyCurrentCache()
{
    if (m_Current == nullptr)
        return;
    m_Current->~AssetCache();
    FreeWithLabel(m_Current, kMemFile);
    m_Current = nullptr;
}

void CacheRegistry::Initialize()
{
    CreateCache("Shared", AssetCache::kUnlimitedBytes);
    CleanCacheTempFolder();
    m_Ready = true;
    m_Compress = true;
}

void CacheRegistry::CreateCache(const char* relativePath, uint64_t maximumBytes)
{
    DestroyCurrentCache();
    void* memory = AllocateWithLabelOrExit(sizeof(AssetCache), alignof(AssetCache), kMemFile, __FILE__, __LINE__);
    m_Current = new (memory) AssetCache();
    m_Current->SetMaximumBytes(maximumBytes);
    m_Current->Open(relativePath, true);
}

void CacheRegistry::ReleaseEntry(const char* path)
{
    if (m_Current != nullptr)
        m_Current->ReleaseEntry(path);
}

CacheRegistry& GetCacheRegistry()
{
    using namespace assetcachedetail;
    if (s_Registry == nullptr)
    {
        void* memory =
            AllocateWithLabelOrExit(sizeof(CacheRegistry), alignof(CacheRegistry), kMemFile, __FILE__, __LINE__);
        s_Registry = new (memory) CacheRegistry();
        s_Registry->Initialize();
    }
    return *s_Registry;
}

void DestroyCacheRegistry()
{
    using namespace assetcachedetail;
    if (s_Registry == nullptr)
        return;
    s_Registry->~CacheRegistry();
    FreeWithLabel(s_Registry, kMemFile);
    s_Registry = nullptr;
}

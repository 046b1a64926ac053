#pragma once
#include <atomic>
#include <cstdint>
#include <ctime>
#include <map>
#include <set>
#include <vector>

#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Threads/EngineMutex.h"
#include "Runtime/Core/Threads/EngineThread.h"
#include "Runtime/Transfer/Hash128.h"

// One cache folder of downloaded bundles (and of generated procedural textures): one entry folder per
// item with an "__info" file, a cache "__info" file, and a size limit kept by deleting the entries
// with the oldest stamps. The index of the entries is read on a thread of its own ("ReadCacheIndex")
// after Open; the entries, the in-use set and the used bytes are guarded by one mutex, so any thread
// may use the cache meanwhile. Entries in use (a loaded bundle's, a running load's) are never evicted.
class AssetCache
{
public:
    static constexpr int64_t kNoExpiration = 0x7fffffff;
    static constexpr uint64_t kUnlimitedBytes = 0x7fffffffffffffffull;
    // 150 days.
    static constexpr int64_t kExpirationDelaySeconds = 12960000;

    struct Entry
    {
        EngineString path;
        uint64_t size = 0;
        int64_t timeStamp = 0;
    };

    AssetCache() = default;
    ~AssetCache();
    AssetCache(const AssetCache&) = delete;
    AssetCache& operator=(const AssetCache&) = delete;

    void Open(const char* relativePath, bool readIndex);
    bool IsIndexReady() const { return m_IndexReady.load(); }

    // The folder of the relative path inside this cache, created with all parents when create is set;
    // empty when it cannot be created.
    EngineString GetFolder(const char* relativePath, bool create) const;
    // The entry name of a download: the SHA-1 of the URL's last component (without its query) and the
    // version hash's digits when the hash is not zero, as 40 hexadecimal digits.
    static EngineString GetEntryName(const char* url, const Hash128& versionHash);

    uint64_t GetAvailableSpace();
    // Evicts entries, oldest first, until the bytes fit within the limit and on the volume.
    bool EnsureSpace(uint64_t bytes);
    // Evicts entries, oldest first, until the bytes fit within the limit.
    bool FreeSpace(uint64_t bytes);

    void MarkEntryInUse(const char* path);
    void ReleaseEntry(const char* path);
    // An entry whose stamp is older than the expiration delay is deleted instead of indexed; a path
    // indexed already replaces its record.
    void AddEntry(const char* path, uint64_t size);
    void TouchEntry(const char* path, int64_t timeStamp);
    // With update, the cache's expiration moves to now + the delay.
    void WriteCacheInfo(bool update);

    void SetMaximumBytes(uint64_t bytes) { m_MaximumBytes = bytes; }
    uint64_t GetMaximumBytes() const { return m_MaximumBytes; }
    uint64_t GetUsedBytes();
    int64_t GetExpirationTime() const { return m_ExpirationTime; }
    // The indexed entries, oldest first.
    std::vector<Entry> GetEntries();

private:
    static void* ReadCacheIndexThread(void* cache);
    // Under the mutex: deletes and un-indexes entries from the oldest until room holds the bytes.
    bool EvictUntil(uint64_t bytes, uint64_t& room, bool countVolume);
    bool IsEvictable(const Entry& entry) const;

    EngineString m_RelativePath;
    int64_t m_ExpirationTime = kNoExpiration;
    uint64_t m_UsedBytes = 0;
    uint64_t m_MaximumBytes = kUnlimitedBytes;
    int64_t m_ExpirationDelay = kExpirationDelaySeconds;
    EngineThread m_IndexThread;
    bool m_IndexThreadStarted = false;
    EngineMutex m_Mutex;
    std::atomic<bool> m_IndexReady{true};
    // By stamp, oldest first; equal stamps in the order they were indexed.
    std::multimap<int64_t, Entry> m_Entries;
    std::set<EngineString> m_InUse;
};

// Holds the current cache; created, with the cache opened and its temporary area cleaned, on first use.
class CacheRegistry
{
public:
    ~CacheRegistry();

    void Initialize();
    void CreateCache(const char* relativePath, uint64_t maximumBytes);
    AssetCache& GetCurrentCache() { return *m_Current; }
    void ReleaseEntry(const char* path);
    bool IsReady() const { return m_Ready; }
    // Downloads are cached as LZ4-compressed archives.
    bool IsCompressed() const { return m_Compress; }

private:
    void DestroyCurrentCache();

    AssetCache* m_Current = nullptr;
    bool m_Ready = false;
    bool m_Compress = false;
};

CacheRegistry& GetCacheRegistry();
// Drops the registry and its cache (the asset bundles module's shut-down; tests between cases).
void DestroyCacheRegistry();

// The entry information file "__info" of a folder: the marker -1, the time stamp, the file count and
// the names, one per line. Written whole into place, so a reader sees the old file or the new one.
// Returns the written length, 0 on failure. A null stamp writes the current time.
uint32_t WriteEntryInfo(const char* folder, const std::vector<EngineString>& names, const int64_t* timeStamp = nullptr);
bool ReadEntryInfo(const char* folder, int64_t* timeStamp, std::vector<EngineString>* names);
bool ReadCacheInfo(const char* folder, int64_t& expiration, int64_t& oldest);

EngineString GetCacheRootPath();
EngineString GetCachePath(const char* relativePath, bool create);
// A new folder in the temporary area; empty (reported) when the area cannot be made.
EngineString GetCacheTempFolder();
bool MoveCacheFolder(const char* from, const char* to);
// Deletes every temporary folder whose "__lock" no writer holds.
void CleanCacheTempFolder();
uint64_t GetFolderSize(const char* path);

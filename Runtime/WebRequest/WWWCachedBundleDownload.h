#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Runtime/Core/Threads/EngineMutex.h"

class Object;
class AssetBundleStreamOperation;

// The reference count of the download object that streams a bundle.
class WWWDownloadReference
{
public:
    virtual ~WWWDownloadReference() = default;
    virtual void Retain() = 0;
    virtual void Release() = 0;
};

// A web download that streams an asset bundle into the bundle loader, kept in the module's list until
// the main thread has integrated it. Bytes are fed on the thread that receives them; the list and the
// reference counts are guarded by one mutex.
class WWWCachedBundleDownload
{
public:
    // Null (reported) when no asset-bundle service is registered. Starts with the list's reference; the
    // download object takes its own with Retain. Holds a reference to the download object until freed.
    static WWWCachedBundleDownload* Create(const char* url, uint64_t hashHigh, uint64_t hashLow, int32_t version,
                                           bool cache, WWWDownloadReference* download);

    void Retain();
    void Release();

    void Feed(const uint8_t* bytes, size_t length, bool final);
    void SetPriority(int32_t priority);
    // Before the first bytes; 0 checks nothing.
    void SetExpectedCRC(uint32_t crc);
    // Sleeps in steps of 1 ms until the download is complete, then integrates it.
    void Wait();
    bool IsDone() const;
    bool HasCache() const { return m_Cached.load(); }
    Object* GetBundle();
    std::string ErrorText() const;
    uint64_t BytesFed() const { return m_BytesFed.load(); }

private:
    WWWCachedBundleDownload(AssetBundleStreamOperation* operation, WWWDownloadReference* download);
    ~WWWCachedBundleDownload();
    friend void UpdateCachedBundleDownloads();
    friend void CleanupCachedBundleDownloads();

    // Under the list mutex.
    bool IntegrateIfReady();

    int32_t m_ReferenceCount = 1;
    std::atomic<bool> m_Integrated{false};
    std::atomic<bool> m_DownloadComplete{false};
    std::atomic<bool> m_Error{false};
    std::atomic<bool> m_Cached{false};
    mutable EngineMutex m_ErrorMutex;
    std::string m_ErrorText;
    WWWDownloadReference* m_Download;
    AssetBundleStreamOperation* m_Operation;
    std::atomic<uint64_t> m_BytesFed{0};
    bool m_Listed = true;
};

// Every record still listed loses the list's reference; process clean-up runs it.
void CleanupCachedBundleDownloads();
size_t CachedBundleDownloadCount();

#include "Runtime/WebRequest/WWWCachedBundleDownload.h"
#include "Runtime/WebRequest/WebRequestLoopSteps.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/WebRequest/AssetBundleStreamService.h"

namespace
{
std::atomic<AssetBundleStreamService*> s_StreamService{nullptr};

struct CachedBundleDownloadList
{
    EngineMutex mutex;
    std::vector<WWWCachedBundleDownload*> records;
    // The records' count, kept under the mutex, so that the per-frame pass skips the lock when none is listed.
    std::atomic<size_t> listedCount{0};

    void Recount() { listedCount.store(records.size(), std::memory_order_release); }
};

CachedBundleDownloadList& DownloadList()
{
    static CachedBundleDownloadList list;
    return list;
}

void CleanupDownloads(void*)
{
    CleanupCachedBundleDownloads();
}

const InitCleanupRegistration s_CachedBundleDownloadRegistration(nullptr, &CleanupDownloads, 0);
} // namespace

void SetAssetBundleStreamService(AssetBundleStreamService* service)
{
    s_StreamService.store(service);
}

AssetBundleStreamService* GetAssetBundleStreamService()
{
    return s_StreamService.load();
}

WWWCachedBundleDownload* WWWCachedBundleDownload::Create(const char* url, uint64_t hashHigh, uint64_t hashLow,
                                                         int32_t version, bool cache, WWWDownloadReference* download)
{
    AssetBundleStreamService* service = s_StreamService.load();
    if (service == nullptr)
    {
        ErrorString("Asset bundles cannot be streamed from a download: no asset-bundle service is registered.");
        return nullptr;
    }
    const std::string cacheLocation = cache ? service->CacheLocation(url, hashHigh, hashLow) : std::string();
    AssetBundleStreamOperation* operation = service->CreateStreamOperation(url, cacheLocation, version);
    if (operation == nullptr)
        return nullptr;
    download->Retain();
    auto* record = new WWWCachedBundleDownload(operation, download);
    CachedBundleDownloadList& list = DownloadList();
    ScopedMutexLock lock(list.mutex);
    list.records.push_back(record);
    list.Recount();
    return record;
}

WWWCachedBundleDownload::WWWCachedBundleDownload(AssetBundleStreamOperation* operation, WWWDownloadReference* download)
    : m_Download(download), m_Operation(operation)
{
}

WWWCachedBundleDownload::~WWWCachedBundleDownload()
{
    m_Operation->Release();
    m_Download->Release();
}

void WWWCachedBundleDownload::Retain()
{
    ScopedMutexLock lock(DownloadList().mutex);
    m_ReferenceCount++;
}

void WWWCachedBundleDownload::Release()
{
    CachedBundleDownloadList& list = DownloadList();
    {
        ScopedMutexLock lock(list.mutex);
        if (--m_ReferenceCount > 0)
            return;
        if (m_Listed)
        {
            list.records.erase(std::remove(list.records.begin(), list.records.end(), this), list.records.end());
            list.Recount();
        }
    }
    delete this;
}

void WWWCachedBundleDownload::Feed(const uint8_t* bytes, size_t length, bool final)
{
    m_BytesFed += length;
    if (!m_Error.load() && length != 0 && !m_Operation->Feed(bytes, length))
    {
        ScopedMutexLock lock(m_ErrorMutex);
        m_ErrorText = m_Operation->GetErrorText();
        m_Error = true;
    }
    if (!m_Error.load() && final)
    {
        if (m_Operation->FinishStream())
            m_Cached = m_Operation->HasCacheLocation();
        else
        {
            ScopedMutexLock lock(m_ErrorMutex);
            m_ErrorText = m_Operation->GetErrorText();
            m_Error = true;
        }
    }
    if (final)
        m_DownloadComplete = true;
}

void WWWCachedBundleDownload::SetExpectedCRC(uint32_t crc)
{
    m_Operation->SetExpectedCRC(crc);
}

void WWWCachedBundleDownload::SetPriority(int32_t priority)
{
    m_Operation->SetPriority(priority);
}

bool WWWCachedBundleDownload::IntegrateIfReady()
{
    if (m_Error.load() || !m_DownloadComplete.load() || !m_Listed)
        return false;
    m_Integrated = true;
    CachedBundleDownloadList& list = DownloadList();
    list.records.erase(std::remove(list.records.begin(), list.records.end(), this), list.records.end());
    list.Recount();
    m_Listed = false;
    return true;
}

void WWWCachedBundleDownload::Wait()
{
    while (!m_DownloadComplete.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    CachedBundleDownloadList& list = DownloadList();
    list.mutex.Lock();
    const bool integrated = IntegrateIfReady();
    list.mutex.Unlock();
    if (integrated)
        Release();
}

bool WWWCachedBundleDownload::IsDone() const
{
    return m_Error.load() || (m_DownloadComplete.load() && m_Integrated.load());
}

Object* WWWCachedBundleDownload::GetBundle()
{
    return m_Operation->GetLoadedAssetBundle();
}

std::string WWWCachedBundleDownload::ErrorText() const
{
    ScopedMutexLock lock(m_ErrorMutex);
    return m_ErrorText;
}

void UpdateCachedBundleDownloads()
{
    CachedBundleDownloadList& list = DownloadList();
    if (list.listedCount.load(std::memory_order_acquire) == 0)
        return;
    std::vector<WWWCachedBundleDownload*> integrated;
    {
        ScopedMutexLock lock(list.mutex);
        // A record that integrates takes itself out of the list, and the next one moves into its place.
        for (size_t i = 0; i < list.records.size();)
        {
            WWWCachedBundleDownload* record = list.records[i];
            if (record->IntegrateIfReady())
                integrated.push_back(record);
            else
                i++;
        }
    }
    for (WWWCachedBundleDownload* record : integrated)
        record->Release();
}

void CleanupCachedBundleDownloads()
{
    CachedBundleDownloadList& list = DownloadList();
    std::vector<WWWCachedBundleDownload*> listed;
    {
        ScopedMutexLock lock(list.mutex);
        listed.swap(list.records);
        list.Recount();
        for (WWWCachedBundleDownload* record : listed)
            record->m_Listed = false;
    }
    for (WWWCachedBundleDownload* record : listed)
        record->Release();
}

size_t CachedBundleDownloadCount()
{
    CachedBundleDownloadList& list = DownloadList();
    ScopedMutexLock lock(list.mutex);
    return list.records.size();
}

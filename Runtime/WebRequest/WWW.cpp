#include "Runtime/WebRequest/WWW.h"

#include <limits>

#include "Runtime/Archive/ArchiveStorageHeader.h"
#include "Runtime/Archive/EngineVersion.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Threads/Clock.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/WebRequest/iPhoneWWW.h"

namespace wwwdetail
{
void CancelAndRelease(void* data)
{
    auto* www = static_cast<WWW*>(data);
    www->Cancel();
    ReleaseWWW(www);
}

// The stream is the download's own and goes with it, so it needs no hold on the download: a counted
// one would keep the two alive by each other.
class UncountedDownload : public WWWDownloadReference
{
public:
    void Retain() override {}
    void Release() override {}
};
UncountedDownload s_Uncounted;

struct WaitRecord
{
    WWW* www;
    WWWCompletionFunction completion;
    void* userData;
    WWWCleanupFunction cleanup;
};

int32_t CheckWait(Object* owner, void* data)
{
    auto* record = static_cast<WaitRecord*>(data);
    if (record->www != nullptr && !record->www->IsDone())
        return 1;
    record->completion(owner, record->userData);
    if (DelayedCallManager* calls = DelayedCallManagerInstance())
        calls->Cancel(
            owner != nullptr ? owner->GetInstanceID() : 0, &CheckWait,
            [](void* callData, void* match) { return callData == match; }, record);
    return 1;
}

int32_t CleanWait(void* data)
{
    auto* record = static_cast<WaitRecord*>(data);
    ReleaseWWW(record->www);
    if (record->cleanup != nullptr)
        record->cleanup(record->userData);
    delete record;
    return 0;
}

// The signatures an archive starts with (current and legacy forms).
bool StartsAsArchive(const uint8_t* bytes, size_t length)
{
    for (const char* signature : {kArchiveSignature, kArchiveWebSignature, kArchiveRawSignature, kArchiveV5Signature})
    {
        const size_t size = std::char_traits<char>::length(signature) + 1;
        if (length >= size &&
            std::char_traits<char>::compare(reinterpret_cast<const char*>(bytes), signature, size) == 0)
            return true;
    }
    return false;
}
} // namespace wwwdetail

WWW::WWW(bool cached, uint64_t versionHashHigh, uint64_t versionHashLow, uint32_t crc)
    : m_Cached(cached), m_VersionHash{versionHashHigh, versionHashLow}, m_CRC(crc)
{
}

WWW::~WWW()
{
    if (WWWCachedBundleDownload* stream = m_AssetBundleStream.load())
        stream->Release();
}

void WWW::Release()
{
    if (m_ReferenceCount.fetch_sub(1) == 1)
        delete this;
}

bool WWW::IsDone()
{
    if (WWWCachedBundleDownload* stream = m_AssetBundleStream.load())
        return stream->IsDone();
    return IsDownloadingDone();
}

std::string WWW::GetError()
{
    const std::string error = GetTransferError();
    WWWCachedBundleDownload* stream = m_AssetBundleStream.load();
    if (!error.empty() || stream == nullptr)
        return error;
    const std::string streamError = stream->ErrorText();
    return streamError.empty() ? streamError : streamError + " URL: " + GetURL();
}

std::string WWW::GetText()
{
    LockData();
    std::string text(reinterpret_cast<const char*>(GetData()), GetSize());
    UnlockData();
    return text;
}

bool WWW::IsCached() const
{
    WWWCachedBundleDownload* stream = m_AssetBundleStream.load();
    return stream != nullptr ? stream->HasCache() : m_Cached;
}

void WWW::SetThreadPriority(int priority)
{
    m_ThreadPriority = priority;
    if (WWWCachedBundleDownload* stream = m_AssetBundleStream.load())
        stream->SetPriority(priority);
}

WWW* CreateWWW(const char* url, const void* postData, int64_t postLength, const WWWHeaderMap& headers, bool cached,
               uint64_t versionHashHigh, uint64_t versionHashLow, uint32_t crc)
{
    WWWHeaderMap sent = headers;
    const std::string text = url != nullptr ? url : "";
    if (text.size() >= 4 && text.compare(0, 4, "http") == 0)
        sent["X-Tessaly-Version"] = GetBuildVersionText();
    return new iPhoneWWW(text.c_str(), postData, postLength, sent, cached, versionHashHigh, versionHashLow, crc);
}

void ReleaseWWW(WWW* www)
{
    if (www != nullptr)
        www->Release();
}

void DestroyWWWFromScript(WWW* www, bool cancel)
{
    if (www == nullptr)
        return;
    if (!cancel)
    {
        ReleaseWWW(www);
        return;
    }
    JobGroupHandle handle;
    ScheduleJob(handle, &wwwdetail::CancelAndRelease, www);
}

void FeedAssetBundleStream(WWW& www, bool final)
{
    if (!www.m_StreamTried)
    {
        www.LockData();
        const bool archive = wwwdetail::StartsAsArchive(www.GetData(), www.GetSize());
        www.UnlockData();
        // Too few bytes to tell yet: the next delivery decides.
        if (!archive && www.GetSize() < 16 && !final)
            return;
        www.m_StreamTried = true;
        if (archive)
        {
            WWWCachedBundleDownload* stream = WWWCachedBundleDownload::Create(
                www.GetURL(), www.m_VersionHash[0], www.m_VersionHash[1], 0, www.m_Cached, &wwwdetail::s_Uncounted);
            if (stream != nullptr)
            {
                stream->Retain();
                stream->SetExpectedCRC(www.m_CRC);
                stream->SetPriority(www.m_ThreadPriority);
                www.m_AssetBundleStream.store(stream);
            }
        }
    }
    WWWCachedBundleDownload* stream = www.m_AssetBundleStream.load();
    if (stream == nullptr)
        return;
    www.LockData();
    const size_t size = www.GetSize();
    const size_t fed = static_cast<size_t>(www.m_BytesFed);
    stream->Feed(www.GetData() + fed, size - fed, final);
    www.UnlockData();
    www.m_BytesFed = static_cast<int32_t>(size);
}

void WaitForWWW(WWW& www, WWWCompletionFunction completion, Object* owner, void* userData, WWWCleanupFunction cleanup)
{
    DelayedCallManager* calls = DelayedCallManagerInstance();
    if (calls == nullptr)
    {
        if (cleanup != nullptr)
            cleanup(userData);
        return;
    }
    www.Retain();
    auto* record = new wwwdetail::WaitRecord{&www, completion, userData, cleanup};
    calls->Schedule(&wwwdetail::CheckWait, owner != nullptr ? owner->GetInstanceID() : 0, record, &wwwdetail::CleanWait,
                    kRunDynamicFrameRate | kWaitForNextFrame, 0.0f, -1.0f);
}

void CancelWWWWaits(Object* owner)
{
    if (DelayedCallManager* calls = DelayedCallManagerInstance())
        calls->Cancel(owner != nullptr ? owner->GetInstanceID() : 0, &wwwdetail::CheckWait, nullptr, nullptr);
}

double EstimateRemainingSeconds(uint64_t bytesReceived, uint64_t bytesExpected, double startTime)
{
    const double remaining = bytesExpected > bytesReceived ? static_cast<double>(bytesExpected - bytesReceived) : 0.0;
    double elapsed = MonotonicTimeSeconds() - startTime;
    if (elapsed < 0.1)
        elapsed = 0.1;
    const double rate = static_cast<double>(bytesReceived) / elapsed;
    if (rate == 0.0)
        return std::numeric_limits<double>::infinity();
    return remaining / rate;
}

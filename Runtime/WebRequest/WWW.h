#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "Runtime/WebRequest/WWWCachedBundleDownload.h"

class Object;

// The request headers of a download: names ordered bytewise, compared case-sensitively.
using WWWHeaderMap = std::map<std::string, std::string>;

// The legacy download object that scripts create with a URL, optional post data and headers. The
// platform class performs the transfer; this base keeps what is shared: the reference count (the
// transfer, the main thread and worker jobs hold references), the thread priority, and the
// asset-bundle stream that loads a bundle straight from the downloaded bytes when they start as an
// archive.
class WWW : public WWWDownloadReference
{
public:
    WWW(const WWW&) = delete;
    WWW& operator=(const WWW&) = delete;

    // The downloaded bytes, between LockData and UnlockData.
    virtual const uint8_t* GetData() = 0;
    virtual size_t GetSize() = 0;
    virtual void LockData() = 0;
    virtual void UnlockData() = 0;
    virtual float GetProgress() = 0;
    virtual float GetUploadProgress() = 0;
    // Seconds until the rest arrives at the rate so far; 0 once complete.
    virtual double GetETA() = 0;
    virtual void Cancel() = 0;
    virtual const char* GetURL() const = 0;
    // The HTTP status of the response; 0 before one arrived.
    virtual int64_t GetStatusCode() = 0;
    virtual bool IsDownloadingDone() = 0;
    // One "Name: value" line per field.
    virtual std::string GetResponseHeaders() = 0;

    // With an asset-bundle stream its state decides, else the transfer's.
    bool IsDone();
    // The transfer's error; without one a failed stream's message with the URL appended; empty when
    // there is none.
    std::string GetError();
    // The downloaded bytes as text.
    std::string GetText();

    WWWCachedBundleDownload* GetAssetBundleStream() const { return m_AssetBundleStream; }
    bool IsCached() const;
    int GetThreadPriority() const { return m_ThreadPriority; }
    void SetThreadPriority(int priority);
    void* GetUserPointer() const { return m_UserPointer; }
    void SetUserPointer(void* pointer) { m_UserPointer = pointer; }

    void Retain() override { m_ReferenceCount.fetch_add(1); }
    // The last reference destroys the object.
    void Release() override;
    int GetReferenceCount() const { return m_ReferenceCount.load(); }

protected:
    WWW(bool cached, uint64_t versionHashHigh, uint64_t versionHashLow, uint32_t crc);
    virtual ~WWW();

    // The platform's error or status text; empty when there is none.
    virtual std::string GetTransferError() = 0;
    friend void FeedAssetBundleStream(WWW& www, bool final);

private:
    // Made on the connection's thread, read by the main thread.
    std::atomic<WWWCachedBundleDownload*> m_AssetBundleStream{nullptr};
    bool m_StreamTried = false;
    int32_t m_BytesFed = 0;
    void* m_UserPointer = nullptr;
    bool m_Cached;
    uint64_t m_VersionHash[2];
    uint32_t m_CRC;
    int m_ThreadPriority = 2;
    std::atomic<int32_t> m_ReferenceCount{1};
};

// A new platform download with one reference. An "http" URL (https too) gets the engine's version
// in the header "X-Tessaly-Version", in place of a value given under exactly that name. A null post
// body (length -1) makes a GET.
WWW* CreateWWW(const char* url, const void* postData, int64_t postLength, const WWWHeaderMap& headers, bool cached,
               uint64_t versionHashHigh, uint64_t versionHashLow, uint32_t crc);
void ReleaseWWW(WWW* www);
// Without cancel the script's reference goes at once; with it a worker job cancels the transfer first.
void DestroyWWWFromScript(WWW* www, bool cancel);
// From the thread that delivers the bytes: the first bytes decide whether an asset-bundle stream is
// made; every call passes it the bytes that arrived since.
void FeedAssetBundleStream(WWW& www, bool final);
// Calls completion(owner, userData) on the main thread in the first update pass, from the next frame on,
// that finds the download done; the wait holds its own reference meanwhile. A destroyed owner drops
// the wait without the call, and so does an absent one (the delayed calls run only for live targets).
// cleanup (when given) runs with the user data either way.
using WWWCompletionFunction = void (*)(Object* owner, void* userData);
using WWWCleanupFunction = void (*)(void* userData);
void WaitForWWW(WWW& www, WWWCompletionFunction completion, Object* owner, void* userData, WWWCleanupFunction cleanup);
// Drops every wait of the owner, each with its clean-up and without its completion.
void CancelWWWWaits(Object* owner);
// Infinite while nothing was received.
double EstimateRemainingSeconds(uint64_t bytesReceived, uint64_t bytesExpected, double startTime);

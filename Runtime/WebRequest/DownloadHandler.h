#pragma once
#include <atomic>
#include <cstdint>

#include "Runtime/WebRequest/WebRequestResult.h"

// Where a response's body goes. The connection's callback thread appends, reserves and marks it
// done; the request's worker tells it of the start and the failure; progress may be read from any
// thread. Reference counted like the upload handler; made through NewWebRequestObject.
class DownloadHandler
{
public:
    DownloadHandler() = default;
    DownloadHandler(const DownloadHandler&) = delete;
    DownloadHandler& operator=(const DownloadHandler&) = delete;

    void Retain() { m_References.fetch_add(1); }
    void Release();

    // Returns how many of the bytes it took.
    virtual uint32_t AppendReceivedBytes(const uint8_t* bytes, uint32_t length) = 0;
    virtual void ReserveForContentLength(uint32_t expectedLength) = 0;
    virtual void MarkDone() = 0;
    virtual const uint8_t* GetData() const = 0;
    virtual uint64_t GetContentLength() const = 0;
    virtual uint64_t GetDataSize() const = 0;
    virtual float Progress() const = 0;
    virtual WebRequestResult OnRequestStart() { return kWebRequestOK; }
    virtual void OnRequestFailed() {}
    virtual bool IsDone() const { return m_Done.load(); }
    virtual WebRequestResult GetResultCode() const { return kWebRequestOK; }
    virtual bool IsBusy() const { return false; }

protected:
    virtual ~DownloadHandler() = default;
    void SetDone() { m_Done.store(true); }

private:
    std::atomic<bool> m_Done{false};
    std::atomic<int32_t> m_References{1};
};

#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "Runtime/WebRequest/DownloadHandlerBuffer.h"
#include "Runtime/WebRequest/StatusHelper.h"
#include "Runtime/WebRequest/TransportiPhone.h"
#include "Runtime/WebRequest/UploadHandlerRaw.h"
#include "Runtime/WebRequest/WWW.h"

class iPhoneWWW;

// The POST body; reports what the connection has sent to its owner.
class iPhoneWWWUploadHandler : public UploadHandlerRaw
{
public:
    iPhoneWWWUploadHandler(iPhoneWWW& owner, const void* data, uint64_t length);
    void OnBytesSent(uint64_t totalWritten) override;

private:
    iPhoneWWW& m_Owner;
    uint64_t m_BodyLength;
};

// The response body; every chunk also updates the owner's remaining-time estimate and goes on to its
// asset-bundle stream.
class iPhoneWWWDownloadBuffer : public DownloadHandlerBuffer
{
public:
    explicit iPhoneWWWDownloadBuffer(iPhoneWWW& owner) : m_Owner(owner) {}

    uint32_t AppendReceivedBytes(const uint8_t* bytes, uint32_t length) override;
    void ReserveForContentLength(uint32_t expectedLength) override;
    void MarkDone() override;
    uint64_t GetContentLength() const override { return m_ExpectedSize.load(); }

private:
    iPhoneWWW& m_Owner;
    std::atomic<uint64_t> m_ExpectedSize{0};
};

// The platform's download: a connection of its own transport, started by the constructor, whose
// events (on the shell's connection thread) fill the buffer and the response record while the main
// thread polls.
class iPhoneWWW : public WWW
{
public:
    iPhoneWWW(const char* url, const void* postData, int64_t postLength, const WWWHeaderMap& headers, bool cached,
              uint64_t versionHashHigh, uint64_t versionHashLow, uint32_t crc);

    const uint8_t* GetData() override { return m_Buffer->GetData(); }
    size_t GetSize() override { return static_cast<size_t>(m_Buffer->GetDataSize()); }
    // The buffer's array moves as it grows: readers of the bytes hold this lock, and so do appends.
    void LockData() override { m_DataMutex.lock(); }
    void UnlockData() override { m_DataMutex.unlock(); }
    float GetProgress() override { return m_Buffer->Progress(); }
    // 1 once the response's first bytes arrived.
    float GetUploadProgress() override;
    double GetETA() override;
    void Cancel() override { m_Transport.Abort(); }
    const char* GetURL() const override { return m_Response.GetURL().c_str(); }
    int64_t GetStatusCode() override { return m_Response.GetStatusCode(); }
    // True once cancelled; otherwise once the connection has ended and the buffer is complete.
    bool IsDownloadingDone() override;
    std::string GetResponseHeaders() override;

protected:
    ~iPhoneWWW() override;
    std::string GetTransferError() override;

private:
    friend class iPhoneWWWUploadHandler;
    friend class iPhoneWWWDownloadBuffer;

    iPhoneWWWUploadHandler* m_Upload = nullptr;
    iPhoneWWWDownloadBuffer* m_Buffer = nullptr;
    StatusHelper m_Response;
    TransportiPhone m_Transport;
    double m_StartTime;
    std::atomic<double> m_EstimatedRemaining{0.0};
    std::atomic<float> m_UploadProgress{0.0f};
    std::atomic<bool> m_DownloadStarted{false};
    std::recursive_mutex m_DataMutex;
};

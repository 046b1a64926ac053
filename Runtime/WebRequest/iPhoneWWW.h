#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "Runtime/WebRequest/WWW.h"
#include "Runtime/WebRequest/WWWConnection.h"

// The platform's download: a connection of the shell's transport, whose callbacks (on the transport's
// threads) fill the downloaded bytes, the status and the response headers.
class iPhoneWWW : public WWW, public WWWDownloadReceiver
{
public:
    iPhoneWWW(const char* url, const void* postData, int64_t postLength, const WWWHeaderMap& headers, bool cached,
              uint64_t versionHashHigh, uint64_t versionHashLow, uint32_t crc);

    const uint8_t* GetData() override { return m_Data.data(); }
    size_t GetSize() override;
    void LockData() override { m_DataMutex.lock(); }
    void UnlockData() override { m_DataMutex.unlock(); }
    float GetProgress() override;
    float GetUploadProgress() override;
    double GetEstimatedSecondsRemaining() override;
    void Cancel() override;
    const char* GetURL() const override { return m_URL.c_str(); }
    int64_t GetStatusCode() override { return m_StatusCode.load(); }
    bool IsTransferFinished() override { return m_Finished.load(); }

    void SetStatus(int64_t statusCode, const char* text) override;
    void ReceivedResponse(int64_t statusCode, uint64_t expectedLength, const char* headerText) override;
    void ReceivedData(const uint8_t* bytes, size_t length, uint32_t expectedLength) override;
    void SentBodyData(int64_t bytesWritten, int64_t bytesExpected) override;
    void ConnectionFinished() override;

protected:
    ~iPhoneWWW() override;

private:
    std::string m_URL;
    std::vector<uint8_t> m_PostData;
    std::recursive_mutex m_DataMutex;
    std::vector<uint8_t> m_Data;
    std::atomic<uint64_t> m_ExpectedLength{0};
    std::atomic<int64_t> m_StatusCode{0};
    std::atomic<int64_t> m_BytesSent{0};
    std::atomic<int64_t> m_BytesToSend{0};
    std::atomic<bool> m_Finished{false};
    double m_StartTime;
    WWWConnectionHandle m_Connection = nullptr;
};

#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/WebRequest/WWWConnection.h"
#include "Runtime/WebRequest/WebRequestResult.h"

class DownloadHandler;
class HeaderHelper;
class StatusHelper;
class UploadHandler;

// The request methods a transport sends; any other value goes out as "unknown".
enum WebRequestMethod : int32_t
{
    kWebRequestGet = 0,
    kWebRequestPost = 1,
    kWebRequestPut = 2,
    kWebRequestHead = 3,
    kWebRequestCustomMethod = 4,
};

// The engine's side of one connection of the application shell at a time: it turns a request into
// a connection and feeds the connection's events (on the shell's connection thread) into the owner's
// response record and handlers. The owner keeps the references to the handlers and the record and
// runs Start, the waits and ReleaseConnection on its own thread.
class TransportiPhone : public WWWDownloadReceiver
{
public:
    // Passed as the completion marker, the end of the connection marks the download handler done;
    // an owner that completes its handler itself passes 0.
    static constexpr int64_t kCompleteOnFinish = -1;

    TransportiPhone() = default;
    ~TransportiPhone() override;
    TransportiPhone(const TransportiPhone&) = delete;
    TransportiPhone& operator=(const TransportiPhone&) = delete;

    // Gathers the upload handler's body and starts the connection; kWebRequestAborted once aborted
    // (no connection is made) or when the body cannot be read (the connection stays unstarted).
    WebRequestResult Start(const char* url, int64_t completionMarker, int32_t method, const char* customMethod,
                           const HeaderHelper* headers, UploadHandler* upload, DownloadHandler* download,
                           StatusHelper* status, bool blocking);
    // Cancels a running connection and refuses every later start; nothing without a connection.
    void Abort();
    void WaitForCompletion();
    // Waits, then cancels what is left without counting as an abort.
    void WaitThenCancel();
    bool IsFinished() const;
    // -1 without a status record.
    int64_t GetStatusCode() const;
    // A copy: the connection's thread may be setting it.
    std::string GetErrorText() const;
    bool HasConnection() const { return m_Connection != nullptr; }
    WebRequestResult CheckAborted() const { return m_Aborted.load() ? kWebRequestAborted : kWebRequestOK; }
    void ReleaseConnection();

    static const char* MethodText(int32_t method, const char* customMethod);

    void SetStatus(int64_t statusCode, const char* text) override;
    void ReceivedResponse(int64_t statusCode, uint64_t expectedLength, const char* headerText) override;
    void ReceivedData(const uint8_t* bytes, size_t length, uint32_t expectedLength) override;
    void SentBodyData(int64_t bytesWritten, int64_t bytesExpected) override;
    void ConnectionFinished() override;

private:
    UploadHandler* m_Upload = nullptr;
    std::atomic<DownloadHandler*> m_Download{nullptr};
    StatusHelper* m_Status = nullptr;
    mutable std::mutex m_ErrorLock;
    EngineString m_ErrorText;
    // Guards the handle against an abort from another thread; the owner's own reads need no lock.
    std::mutex m_ConnectionLock;
    WWWConnectionHandle m_Connection = nullptr;
    // Set from the owner's or the main thread while the connection thread reads it.
    std::atomic<bool> m_Aborted{false};
    std::atomic<bool> m_CompleteOnFinish{false};
};

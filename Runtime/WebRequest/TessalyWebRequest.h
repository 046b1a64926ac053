#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Jobs/JobGroupHandle.h"
#include "Runtime/WebRequest/HeaderHelper.h"
#include "Runtime/WebRequest/RedirectHelper.h"
#include "Runtime/WebRequest/ResponseHelper.h"
#include "Runtime/WebRequest/TransportiPhone.h"
#include "Runtime/WebRequest/WebRequestResult.h"

class DownloadHandler;
class UploadHandler;

// Native code's HTTP request: configured on the creating thread, then sent as one job on the web
// request queue, which runs every attempt and redirect synchronously on its worker. The creator's
// reference and, while it runs, the job's keep it alive; the last release may come from any thread.
class TessalyWebRequest
{
public:
    enum State : int32_t
    {
        kStateCreated = 1,
        kStateRunning = 2,
        kStateDone = 3,
        kStateFailed = 4,
    };

    // Null (and an error) before the web request module started.
    static TessalyWebRequest* Create();

    TessalyWebRequest(const TessalyWebRequest&) = delete;
    TessalyWebRequest& operator=(const TessalyWebRequest&) = delete;

    // The setters act only before the request is sent.
    void SetUrl(const char* url);
    void SetMethod(int32_t kind, const char* customMethod);
    WebRequestResult SetRequestHeader(const char* name, const char* value);
    // The request takes its own reference; the previous handler's is dropped.
    WebRequestResult SetUploadHandler(UploadHandler* handler);
    WebRequestResult SetDownloadHandler(DownloadHandler* handler);
    WebRequestResult BeginSend();
    void Release();

    // Safe from any thread while the job runs.
    float GetDownloadProgress() const;
    uint64_t GetDownloadedBytes() const;
    float GetUploadProgress() const;
    uint64_t GetUploadedBytes() const;
    int32_t GetState() const { return m_State.load(); }
    WebRequestResult GetResult() const { return m_Result.load(); }
    bool IsFinished() const { return GetState() >= kStateDone; }

    // Read once the request is finished.
    const EngineString& GetUrl() const { return m_Url; }
    int32_t GetMethod() const { return m_Method; }
    const ResponseHelper& GetResponses() const { return m_Responses; }
    const HeaderHelper& GetRequestHeaders() const { return m_Headers; }
    std::string GetErrorText() const { return m_Transport.GetErrorText(); }

    // Cancels a running connection; the job's next start then ends the request as aborted.
    void AbortTransport();
    // Between BeginSend and the end of the job.
    bool IsSent() const { return m_Sent.load() && !IsFinished(); }

private:
    TessalyWebRequest() = default;
    ~TessalyWebRequest();

    static void SendRequestJob(void* request);
    void Execute();
    WebRequestResult Prepare();
    WebRequestResult StartAttempt();
    WebRequestResult CompleteAttempt();
    bool IsAborted() const;
    void Finish();

    std::atomic<int32_t> m_References{1};
    TransportiPhone m_Transport;
    RedirectHelper m_Redirects;
    HeaderHelper m_Headers;
    ResponseHelper m_Responses;
    DownloadHandler* m_Download = nullptr;
    UploadHandler* m_Upload = nullptr;
    EngineString m_Url;
    int32_t m_Method = kWebRequestGet;
    EngineString m_CustomMethod;
    std::atomic<WebRequestResult> m_Result{kWebRequestOK};
    std::atomic<int32_t> m_State{kStateCreated};
    JobGroupHandle m_JobFence;
    // Set by BeginSend: the setters stop acting then, not only once the job has started.
    std::atomic<bool> m_Sent{false};
    // Orders an abort from another thread against the job's changes of connection.
    mutable std::mutex m_AbortLock;
    bool m_AbortRequested = false;
};

// The absolute URL a redirect's Location value names, from the managed "RedirectTo" run on the
// engine's job queue; empty when the managed call fails.
EngineString ResolveRedirectUrl(const char* currentUrl, const char* location);

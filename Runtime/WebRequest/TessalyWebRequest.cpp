#include "Runtime/WebRequest/TessalyWebRequest.h"

#include <chrono>
#include <new>
#include <thread>

#include "Runtime/Archive/EngineVersion.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/JobGroup.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Jobs/WorkerJobQueue.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedStringConversion.h"
#include "Runtime/Pravix/ManagedThreadAttachment.h"
#include "Runtime/WebRequest/DownloadHandler.h"
#include "Runtime/WebRequest/UploadHandler.h"
#include "Runtime/WebRequest/WebRequestManagedCallbacks.h"
#include "Runtime/WebRequest/WebRequestModule.h"

namespace
{
bool IsSuccess(WebRequestResult result)
{
    return result < 2;
}

// 307 and 308 send the body again; the other redirects go on without one.
bool RedirectKeepsBody(int64_t status)
{
    return status == 307 || status == 308;
}

struct RedirectResolution
{
    const char* currentUrl;
    const char* location;
    EngineString result;
    Semaphore done;
};

void CallRedirectTo(RedirectResolution& resolution)
{
    ScopedRuntimeThreadAttachment attachment;
    const ManagedMethodHandle method = GetWebRequestManagedCallbacks().redirectTo;
    if (!method)
        return;
    ManagedInvocation invocation(method);
    invocation.logExceptions = 0;
    invocation.AddString(resolution.currentUrl);
    invocation.AddString(resolution.location);
    ManagedObjectPtr exception = nullptr;
    ManagedObjectPtr result = invocation.Invoke(&exception);
    if (exception != nullptr)
    {
        LogManagedException(exception, 0, "TessalyWebRequest redirect failed: ");
        return;
    }
    resolution.result = ManagedStringToUTF8(result);
}

void ResolveRedirectJob(void* data)
{
    RedirectResolution& resolution = *static_cast<RedirectResolution*>(data);
    CallRedirectTo(resolution);
    resolution.done.Signal();
}
} // namespace

EngineString ResolveRedirectUrl(const char* currentUrl, const char* location)
{
    // Managed code runs on an engine worker's full stack, never on the request worker's small one: the
    // request worker sleeps on the semaphore instead of helping with the engine queue's jobs.
    RedirectResolution resolution{currentUrl, location, EngineString(), {}};
    resolution.done.Create();
    JobGroupHandle handle;
    ScheduleJob(handle, &ResolveRedirectJob, &resolution, kJobFlagImmediate);
    resolution.done.WaitForSignal();
    resolution.done.Destroy();
    return resolution.result;
}

TessalyWebRequest* TessalyWebRequest::Create()
{
    if (!IsWebRequestModuleStarted())
    {
        ErrorString("Cannot create web request without initializing the system");
        return nullptr;
    }
    void* memory = AllocateWithLabel(sizeof(TessalyWebRequest), 16, kMemWebRequest, 0, __FILE__, __LINE__);
    TessalyWebRequest* request = new (memory) TessalyWebRequest();
    AddLiveWebRequest(request);
    return request;
}

TessalyWebRequest::~TessalyWebRequest()
{
    RemoveLiveWebRequest(this);
    if (m_Upload != nullptr)
        m_Upload->Release();
    if (m_Download != nullptr)
        m_Download->Release();
}

void TessalyWebRequest::Release()
{
    if (m_References.fetch_sub(1) != 1)
        return;
    AbortTransport();
    this->~TessalyWebRequest();
    FreeWithLabel(this, kMemWebRequest);
}

void TessalyWebRequest::SetUrl(const char* url)
{
    if (GetState() == kStateCreated && !m_Sent.load())
        m_Url.assign(url);
}

void TessalyWebRequest::SetMethod(int32_t kind, const char* customMethod)
{
    if (GetState() != kStateCreated || m_Sent.load())
        return;
    if (kind >= kWebRequestGet && kind <= kWebRequestHead)
    {
        m_Method = kind;
        m_CustomMethod.clear();
    }
    else if (kind == kWebRequestCustomMethod)
    {
        m_Method = kind;
        m_CustomMethod.assign(customMethod != nullptr ? customMethod : "");
    }
}

WebRequestResult TessalyWebRequest::SetRequestHeader(const char* name, const char* value)
{
    if (GetState() != kStateCreated || m_Sent.load())
        return kWebRequestOK;
    return m_Headers.SetRequestHeader(name, value);
}

WebRequestResult TessalyWebRequest::SetUploadHandler(UploadHandler* handler)
{
    if (GetState() != kStateCreated || m_Sent.load())
        return kWebRequestHandlerAfterSend;
    if (handler != nullptr)
        handler->Retain();
    if (m_Upload != nullptr)
        m_Upload->Release();
    m_Upload = handler;
    return kWebRequestOK;
}

WebRequestResult TessalyWebRequest::SetDownloadHandler(DownloadHandler* handler)
{
    if (GetState() != kStateCreated || m_Sent.load())
        return kWebRequestHandlerAfterSend;
    if (handler != nullptr)
        handler->Retain();
    if (m_Download != nullptr)
        m_Download->Release();
    m_Download = handler;
    return kWebRequestOK;
}

WebRequestResult TessalyWebRequest::BeginSend()
{
    if (GetState() != kStateCreated || m_Sent.load())
        return kWebRequestAlreadySent;
    WorkerJobQueue* queue = GetWebRequestJobQueue();
    if (queue == nullptr)
        return kWebRequestNoJobQueue;
    m_Sent.store(true);
    m_References.fetch_add(1);
    JobGroup* group = queue->CreateGroup(1, nullptr, 0);
    JobRecord* record = WorkerJobQueue::FirstJob(group);
    record->function = &TessalyWebRequest::SendRequestJob;
    record->userData = this;
    m_JobFence = queue->KickGroup(group, kJobKickImmediate);
    return kWebRequestOK;
}

float TessalyWebRequest::GetDownloadProgress() const
{
    if (IsFinished())
        return 1.0f;
    return m_Download != nullptr ? m_Download->Progress() : 0.0f;
}

uint64_t TessalyWebRequest::GetDownloadedBytes() const
{
    return m_Download != nullptr ? m_Download->GetDataSize() : 0;
}

float TessalyWebRequest::GetUploadProgress() const
{
    if (IsFinished())
        return 1.0f;
    return m_Upload != nullptr ? m_Upload->GetProgress() : 0.0f;
}

uint64_t TessalyWebRequest::GetUploadedBytes() const
{
    return m_Upload != nullptr ? m_Upload->GetBytesRead() : 0;
}

void TessalyWebRequest::AbortTransport()
{
    std::lock_guard<std::mutex> lock(m_AbortLock);
    m_AbortRequested = true;
    m_Transport.Abort();
}

bool TessalyWebRequest::IsAborted() const
{
    std::lock_guard<std::mutex> lock(m_AbortLock);
    return m_AbortRequested || m_Transport.CheckAborted() != kWebRequestOK;
}

void TessalyWebRequest::SendRequestJob(void* data)
{
    TessalyWebRequest* request = static_cast<TessalyWebRequest*>(data);
    request->Execute();
    request->Release();
}

void TessalyWebRequest::Execute()
{
    WebRequestResult result = Prepare();
    m_Result.store(result);
    while (result == kWebRequestOK)
    {
        const StatusHelper* last = m_Responses.GetCurrent();
        if (last != nullptr && last->IsFinalStatus())
            break;
        result = StartAttempt();
        m_Result.store(result);
        if (!IsSuccess(result))
            break;
        result = CompleteAttempt();
        m_Result.store(result);
    }
    Finish();
}

WebRequestResult TessalyWebRequest::Prepare()
{
    if (m_Upload != nullptr)
    {
        m_Upload->Rewind();
        if (m_Headers.FindHeader("Content-Type") == nullptr)
        {
            const EngineString& type = m_Upload->GetContentType();
            m_Headers.SetRequestHeader("Content-Type", type.empty() ? "application/octet-stream" : type.c_str());
        }
    }
    m_Headers.SetHeader("X-Tessaly-Version", GetBuildVersionText(), true);
    if (m_Download != nullptr)
    {
        const WebRequestResult start = m_Download->OnRequestStart();
        if (start != kWebRequestOK)
            return start;
    }
    return IsAborted() ? kWebRequestAborted : kWebRequestOK;
}

WebRequestResult TessalyWebRequest::StartAttempt()
{
    if (m_Upload != nullptr)
        m_Upload->Rewind();
    const StatusHelper* previous = m_Responses.GetCurrent();
    const bool sendBody =
        previous == nullptr || !previous->IsRedirect() || RedirectKeepsBody(previous->GetStatusCode());
    StatusHelper& status = m_Responses.BeginAttempt();
    m_State.store(kStateRunning);
    {
        // The previous attempt's connection goes before the next is made; an abort must not meet it
        // half destroyed.
        std::lock_guard<std::mutex> lock(m_AbortLock);
        if (m_AbortRequested)
            return kWebRequestAborted;
        m_Transport.ReleaseConnection();
    }
    return m_Transport.Start(m_Url.c_str(), 0, m_Method, m_CustomMethod.c_str(), &m_Headers,
                             sendBody ? m_Upload : nullptr, m_Download, &status, true);
}

WebRequestResult TessalyWebRequest::CompleteAttempt()
{
    const StatusHelper& status = *m_Responses.GetCurrent();
    const int64_t code = status.GetStatusCode();
    if (IsAborted())
        return kWebRequestAborted;
    // An informational answer is followed by another attempt on the same URL; it counts against the
    // redirect limit so that a server repeating it cannot keep the request going for ever.
    if (!status.IsFinalStatus() && !status.IsRedirect())
    {
        m_Transport.WaitForCompletion();
        return m_Redirects.CountFollowUp();
    }
    if (status.IsRedirect())
    {
        if (m_Redirects.CountRedirect(code) != kWebRequestOK)
            return kWebRequestRedirectLimitExceeded;
        const EngineString* location = status.GetHeaders().FindHeader("Location");
        if (location == nullptr)
            return kWebRequestRedirectWithoutLocation;
        m_Url = ResolveRedirectUrl(m_Url.c_str(), location->c_str());
        if (RedirectHelper::MustSwitchToGet(code))
        {
            m_Method = kWebRequestGet;
            m_CustomMethod.clear();
            if (m_Download == nullptr)
                WarningString(
                    FormatToString("Redirect to %s expects a GET, but DownloadHandler is not set", m_Url.c_str())
                        .c_str());
        }
    }
    else if (status.IsFinalStatus() && code < 100)
    {
        m_Transport.WaitForCompletion();
        return kWebRequestConnectionFailed;
    }
    m_Transport.WaitForCompletion();
    return kWebRequestOK;
}

void TessalyWebRequest::Finish()
{
    WebRequestResult result = m_Result.load();
    if (IsSuccess(result))
        m_Transport.WaitThenCancel();
    {
        std::lock_guard<std::mutex> lock(m_AbortLock);
        m_Transport.ReleaseConnection();
    }
    if (m_Download != nullptr)
    {
        while (m_Download->IsBusy())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!IsSuccess(result))
        {
            m_Download->OnRequestFailed();
        }
        else
        {
            m_Download->MarkDone();
            result = m_Download->GetResultCode();
            m_Result.store(result);
        }
    }
    m_State.store(IsSuccess(result) ? kStateDone : kStateFailed);
}

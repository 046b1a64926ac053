#include "managed/engine/CrashLog/ReportSender.h"
#include "managed/engine/CrashLog/CrashLogClass.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Encoding.h"
#include "managed/engine/CrashLog/CoroutineHost.h"
#include "managed/engine/CrashLog/DisposeOnExit.h"
#include "managed/engine/CrashLog/ReportRequest.h"
#include "managed/engine/CrashLog/WwwResponse.h"
#include "managed/engine/Ping.h"
#include "managed/engine/Time.h"
#include "managed/engine/YieldInstructions.h"

CRASHLOG_CLASS(ReportSender, pravix::Object) {}

namespace TessalyEngine::CrashLog
{
ReportSender::ReportSender(ICoroutineRunner* coroutines, IWebRequestFactory* factory)
    : reachabilityListeners(NoListener()), m_Coroutines(dynamic_cast<pravix::Object*>(coroutines)),
      m_Factory(dynamic_cast<pravix::Object*>(factory))
{
}

ReachabilityCallback* ReportSender::NoListener()
{
    static const pravix::Ref<ReachabilityCallback> noListener =
        pravix::Ref<ReachabilityCallback>(ReachabilityCallback::Create([](bool) {}));
    return noListener;
}

void ReportSender::CheckReachability(ReachabilityCallback* callback)
{
    if (pravix::String::IsNullOrEmpty(pingAddress))
        return;
    reachabilityListeners = ReachabilityCallback::Combine(reachabilityListeners, callback);
    pravix::Cast<ICoroutineRunner>(m_Coroutines.Get())->StartCoroutine(PingTest().Get());
}

pravix::Routine ReportSender::PingTest()
{
    const float start = TessalyEngine::Time::GetTimeSinceLevelLoad();
    pravix::Ref<TessalyEngine::Ping> ping = pravix::NewObject<TessalyEngine::Ping>(pingAddress);
    bool reachable = false;
    for (;;)
    {
        if (ping->GetIsDone())
        {
            reachable = true;
            break;
        }
        if (TessalyEngine::Time::GetTimeSinceLevelLoad() - start > kPingLimitSeconds)
            break;
        co_yield pravix::NewObject<TessalyEngine::WaitForEndOfFrame>();
    }
    ping->DestroyPing();
    pravix::Ref<ReachabilityCallback> listeners = reachabilityListeners;
    reachabilityListeners = NoListener();
    listeners->Invoke(reachable);
}

void ReportSender::Send(ReportRequest* request)
{
    TessalyEngine::WWWHeaders* headers = pravix::NewObject<TessalyEngine::WWWHeaders>();
    headers->Add(ClientHeaderName(), request->headerValue);
    for (int32_t i = 0; i < request->headers->Count(); i++)
        headers->Add(request->headers->KeyAt(i), pravix::As<pravix::String>(request->headers->ValueAt(i)));
    if (request->body)
        headers->Add(ContentTypeHeaderName(), JsonContentType());
    pravix::Array<uint8_t>* body = request->kind == RequestKind::Post && request->body
                                       ? pravix::Encoding::UTF8()->GetBytes(request->body)
                                       : nullptr;
    pravix::Cast<ICoroutineRunner>(m_Coroutines.Get())->StartCoroutine(SendRoutine(request, body, headers).Get());
}

pravix::Routine ReportSender::SendRoutine(ReportRequest* request, pravix::Array<uint8_t>* body,
                                          TessalyEngine::WWWHeaders* headers)
{
    pravix::Ref<ReportRequest> sent = request;
    pravix::Ref<WwwResponse> response =
        pravix::Cast<IWebRequestFactory>(m_Factory.Get())->Create(sent->url, body, headers);
    const DisposeOnExit<WwwResponse> dispose{response};
    co_yield response->Request();
    sent->completed->Invoke(response);
}
} // namespace TessalyEngine::CrashLog

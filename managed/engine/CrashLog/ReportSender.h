#pragma once

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/WWW.h"

namespace TessalyEngine::CrashLog
{
class ICoroutineRunner;
class IWebRequestFactory;
class ReportRequest;

using ReachabilityCallback = pravix::Delegate<void(bool)>;

// Sends the client's requests and tests, with a ping, whether the network answers.
class ReportSender : public pravix::Object
{
    PRAVIX_OBJECT(ReportSender, pravix::Object)
public:
    ReportSender(ICoroutineRunner* coroutines, IWebRequestFactory* factory);

    // The address the reachability test pings: a setting. No crash service is configured for this build,
    // so by default there is none: no test runs, no caller is told, and nothing reaches the network (the
    // client only keeps its bounded queue). A test sets its own machine.
    static inline pravix::Ref<pravix::String> pingAddress;
    static constexpr float kPingLimitSeconds = 10.0f;
    static constexpr pravix::TextConstant<"X-Tessaly-CrashLog"> ClientHeaderName{};
    static constexpr pravix::TextConstant<"Content-Type"> ContentTypeHeaderName{};
    static constexpr pravix::TextConstant<"application/json"> JsonContentType{};
    static ReachabilityCallback* NoListener();

    // Every caller waiting on a test is told its result once; without a ping address nothing is started.
    void CheckReachability(ReachabilityCallback* callback);
    // The client's header first, then the request's own, then the body's content type; a repeated name
    // raises ArgumentException.
    void Send(ReportRequest* request);

    pravix::Ref<ReachabilityCallback> reachabilityListeners;

private:
    pravix::Routine PingTest();
    pravix::Routine SendRoutine(ReportRequest* request, pravix::Array<uint8_t>* body,
                                TessalyEngine::WWWHeaders* headers);

    pravix::Ref<pravix::Object> m_Coroutines;
    pravix::Ref<pravix::Object> m_Factory;
};
} // namespace TessalyEngine::CrashLog

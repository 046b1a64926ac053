#pragma once
#include <cstdint>

// Results of the web request operations, shared by the request, its handlers and the transport. 0
// is success; the values are those scripts and handlers see, so they never change.
enum WebRequestResult : int32_t
{
    kWebRequestOK = 0,
    // The transport was aborted, or the upload handler failed to deliver the body.
    kWebRequestAborted = 17,
    kWebRequestRedirectLimitExceeded = 18,
    kWebRequestInvalidRedirectLimit = 29,
    kWebRequestRedirectWithoutLocation = 30,
    kWebRequestHandlerAfterSend = 31,
    kWebRequestInvalidHeaderName = 32,
    kWebRequestInvalidHeaderValue = 33,
    kWebRequestHeaderNotAllowed = 34,
    kWebRequestAlreadySent = 35,
    // Sent while the job queue does not exist (before the engine finished starting, or after clean-up).
    kWebRequestNoJobQueue = 36,
    // The connection ended without any HTTP answer; the transport keeps the platform's error text.
    kWebRequestConnectionFailed = 37,
};

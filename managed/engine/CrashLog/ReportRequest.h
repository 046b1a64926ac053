#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/CrashLog/OrderedMap.h"

namespace TessalyEngine::CrashLog
{
class WwwResponse;

enum class RequestKind : int32_t
{
    Get = 0,
    Post = 1,
};

using ResponseCallback = pravix::Delegate<void(WwwResponse*)>;

// One outgoing request: only a Post sends its body.
class ReportRequest : public pravix::Object
{
    PRAVIX_OBJECT(ReportRequest, pravix::Object)
public:
    ReportRequest();

    static constexpr pravix::TextConstant<"TessalyCrashLog/1.0"> DefaultHeaderValue{};
    // Every request's completion callback unless one is given: it does nothing.
    static ResponseCallback* NoCompletion();

    // For diagnostics: the kind, URL, header value, body and extra headers, a line each.
    pravix::String* ToString() override;

    pravix::Ref<pravix::String> url;
    pravix::Ref<pravix::String> headerValue;
    pravix::Ref<pravix::String> body;
    pravix::Ref<OrderedMap> headers;
    pravix::Ref<ResponseCallback> completed;
    RequestKind kind = RequestKind::Get;
};
} // namespace TessalyEngine::CrashLog

#include "managed/engine/CrashLog/ReportRequest.h"
#include "managed/engine/CrashLog/CrashLogClass.h"

#include "Platform/Pravix/StringBuilder.h"

CRASHLOG_CLASS(ReportRequest, pravix::Object) {}

namespace TessalyEngine::CrashLog
{
ReportRequest::ReportRequest()
    : url(pravix::String::Empty()), headerValue(DefaultHeaderValue()), headers(pravix::NewObject<OrderedMap>()),
      completed(NoCompletion())
{
}

ResponseCallback* ReportRequest::NoCompletion()
{
    static const pravix::Ref<ResponseCallback> noCompletion =
        pravix::Ref<ResponseCallback>(ResponseCallback::Create([](WwwResponse*) {}));
    return noCompletion;
}

pravix::String* ReportRequest::ToString()
{
    pravix::StringBuilder* text = pravix::NewObject<pravix::StringBuilder>();
    auto line = [&](const char* label, pravix::String* value)
    { text->AppendLine(pravix::String::Concat(pravix::Str(label), value)); };
    line("Kind: ", pravix::Str(kind == RequestKind::Post ? "Post" : "Get"));
    line("URL: ", url);
    line("Header: ", headerValue);
    line("Body: ", body ? body.Get() : pravix::Str("<none>"));
    if (headers->Count() > 0)
    {
        text->AppendLine(pravix::Str("Extra headers:"));
        for (int32_t i = 0; i < headers->Count(); i++)
            line("  ", pravix::String::Concat(pravix::String::Concat(headers->KeyAt(i), pravix::Str(" = ")),
                                              headers->ValueAt(i)->ToString()));
    }
    return text->ToString();
}
} // namespace TessalyEngine::CrashLog

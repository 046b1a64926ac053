#include "managed/engine/CrashLog/WwwResponse.h"
#include "managed/engine/CrashLog/CrashLogClass.h"

#include "Platform/Pravix/Encoding.h"
#include "Platform/Pravix/StringBuilder.h"

CRASHLOG_CLASS(WwwResponse, pravix::Object) {}
CRASHLOG_CLASS(IWebRequestFactory, void) {}
CRASHLOG_CLASS(WwwRequestFactory, pravix::Object)
{
    c.Implements<TessalyEngine::CrashLog::IWebRequestFactory>();
}

namespace TessalyEngine::CrashLog
{
pravix::String* WwwResponse::ToString()
{
    pravix::StringBuilder* text = pravix::NewObject<pravix::StringBuilder>();
    if (pravix::String* error = GetError())
        text->AppendLine(pravix::String::Concat(pravix::Str("Error: "), error));
    text->AppendLine(pravix::Str("Response headers:"));
    if (m_Www->GetIsDone())
        GetResponseHeaders()->ForEach(
            [&](const pravix::Ref<pravix::String>& name, const pravix::Ref<pravix::String>& value)
            { text->AppendLine(pravix::String::Concat(pravix::String::Concat(name, pravix::Str(": ")), value)); });
    pravix::Array<uint8_t>* bytes = GetBytes();
    if (bytes != nullptr && bytes->Length() > 0)
        text->AppendLine(pravix::Encoding::UTF8()->GetString(bytes));
    return text->ToString();
}

WwwResponse* WwwRequestFactory::Create(pravix::String* url, pravix::Array<uint8_t>* body,
                                       TessalyEngine::WWWHeaders* headers)
{
    return pravix::NewObject<WwwResponse>(pravix::NewObject<TessalyEngine::WWW>(url, body, headers));
}
} // namespace TessalyEngine::CrashLog

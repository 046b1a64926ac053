// Parses header text from outside as the platform connection delivers it, then formats the fields
// and parses that again: the second parse must give the same fields, so no line the parser accepts
// is cut, merged or split on its way to scripts. Then each line, split at its first colon, goes
// through a web request's header setter, and the transport's start must hand the connection exactly
// the fields the request kept. Input: the header text (cut at its first zero byte).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/WebRequest/HeaderHelper.h"
#include "Runtime/WebRequest/StatusHelper.h"
#include "Runtime/WebRequest/TessalyWebRequest.h"
#include "Runtime/WebRequest/TransportiPhone.h"
#include "Runtime/WebRequest/WWWConnection.h"
#include "Runtime/WebRequest/WebRequestModule.h"
#include "fuzz/FuzzLog.h"

namespace
{
// Keeps the fields of the last connection made and runs nothing.
class RecordingConnections : public WWWConnectionService
{
public:
    WWWConnectionHandle Create(const char*, const WWWHeaderDictionary& headers, const char*,
                               WWWDownloadReceiver*) override
    {
        fields = headers;
        return this;
    }
    void Start(WWWConnectionHandle, const void*, size_t, bool) override {}
    bool IsDone(WWWConnectionHandle) override { return true; }
    void Wait(WWWConnectionHandle) override {}
    void Abort(WWWConnectionHandle) override {}
    void Destroy(WWWConnectionHandle) override {}

    WWWHeaderDictionary fields;
};

RecordingConnections s_Connections;

void CheckRequestHeaders(const std::string& text)
{
    TessalyWebRequest* request = TessalyWebRequest::Create();
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string name = line.substr(0, colon);
        const std::string value = line.substr(colon + 1);
        if (request->SetRequestHeader(name.c_str(), value.c_str()) != kWebRequestOK)
            continue;
        const EngineString* kept = request->GetRequestHeaders().FindHeader(name.c_str());
        if (kept == nullptr || *kept != EngineString(value.c_str()))
            std::abort();
    }
    const HeaderHelper::FieldMap& fields = request->GetRequestHeaders().GetFields();
    TransportiPhone transport;
    StatusHelper status;
    transport.Start("http://127.0.0.1/", 0, kWebRequestGet, "", &request->GetRequestHeaders(), nullptr, nullptr,
                    &status, true);
    if (s_Connections.fields.size() != fields.size())
        std::abort();
    size_t index = 0;
    for (const auto& [name, value] : fields)
    {
        const auto& [sentName, sentValue] = s_Connections.fields[index++];
        if (sentName != std::string(name.c_str()) || sentValue != std::string(value.c_str()))
            std::abort();
    }
    transport.ReleaseConnection();
    request->Release();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetCurrentThreadAsMain();
    InitializeMemory();
    fuzzlog::DropEngineLog();
    StartupWebRequestModule();
    SetWWWConnectionService(&s_Connections);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    HeaderHelper first;
    first.ParseHeaderText(text.c_str());
    const EngineString formatted = first.GetHeaderText();
    HeaderHelper second;
    second.ParseHeaderText(formatted.c_str());
    if (second.GetFields() != first.GetFields())
        std::abort();
    for (const auto& [name, value] : first.GetFields())
    {
        const EngineString* found = first.FindHeader(name.c_str());
        if (found == nullptr || *found != value)
            std::abort();
    }
    CheckRequestHeaders(std::string(text.c_str()));
    return 0;
}

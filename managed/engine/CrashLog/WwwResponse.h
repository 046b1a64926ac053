#pragma once

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/IDisposable.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/WWW.h"

namespace TessalyEngine::CrashLog
{
// One engine web request and its answer. A coroutine yields Request() to wait until it completes.
class WwwResponse : public pravix::Object, public pravix::IDisposable
{
    PRAVIX_OBJECT(WwwResponse, pravix::Object)
public:
    explicit WwwResponse(TessalyEngine::WWW* www) : m_Www(www) {}

    pravix::Array<uint8_t>* GetBytes() { return m_Www->GetBytes(); }
    pravix::String* GetError() { return m_Www->GetError(); }
    TessalyEngine::WWWHeaders* GetResponseHeaders() { return m_Www->GetResponseHeaders(); }
    bool GetIsDone() { return m_Www->GetIsDone(); }
    pravix::String* GetText() { return m_Www->GetText(); }
    TessalyEngine::WWW* Request() { return m_Www; }
    void Dispose() override { m_Www->Dispose(); }
    // For diagnostics: the error, the headers, the body as UTF-8.
    pravix::String* ToString() override;

private:
    pravix::Ref<TessalyEngine::WWW> m_Www;
};

class IWebRequestFactory : public pravix::Interface
{
    PRAVIX_INTERFACE(IWebRequestFactory)
public:
    // A GET without a body, a POST with one.
    virtual WwwResponse* Create(pravix::String* url, pravix::Array<uint8_t>* body,
                                TessalyEngine::WWWHeaders* headers) = 0;
};

class WwwRequestFactory : public pravix::Object, public IWebRequestFactory
{
    PRAVIX_OBJECT(WwwRequestFactory, pravix::Object)
public:
    WwwRequestFactory() = default;

    WwwResponse* Create(pravix::String* url, pravix::Array<uint8_t>* body, TessalyEngine::WWWHeaders* headers) override;
};
} // namespace TessalyEngine::CrashLog

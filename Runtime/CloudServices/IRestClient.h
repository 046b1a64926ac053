#pragma once
#include <cstddef>

#include "Runtime/CloudServices/RestResponse.h"

namespace TessalyEngine::CloudWebService
{
class RestDownloader;

// One request at a time to a web service, polled by its owner on the main thread.
class IRestClient
{
public:
    virtual void SetUrl(const char* url) = 0;
    // The bytes stay the caller's and must live until the request ends.
    virtual void SetBody(const void* body, size_t length) = 0;
    virtual void Reset() = 0;
    virtual bool Get() = 0;
    virtual bool Post() = 0;
    virtual bool IsDone() = 0;
    virtual void Abort() = 0;
    virtual bool NeedsUpdate() const { return false; }
    virtual void Update() = 0;
    virtual int32_t GetResponseCode() = 0;
    virtual void SetDownloader(RestDownloader* downloader) = 0;
    virtual void SetRequestHeader(const char* name, const char* value) = 0;
    // Null when absent.
    virtual const EngineString* GetRequestHeader(const char* name) const = 0;
    virtual const EngineString* GetResponseHeader(const char* name) = 0;
    virtual ~IRestClient() = default;
    virtual const WWWRestHeaderMap& GetRequestHeaders() const = 0;
    virtual const WWWRestHeaderMap& GetResponseHeaders() = 0;
};

// What every client keeps of its request.
template <class HeaderMap> class RestClient : public IRestClient
{
public:
    void SetUrl(const char* url) override { m_Url.assign(url); }
    void SetBody(const void* body, size_t length) override
    {
        m_Body = body;
        m_BodyLength = length;
    }
    void SetDownloader(RestDownloader* downloader) override { m_Downloader = downloader; }

protected:
    EngineString m_Url;
    const void* m_Body = nullptr;
    size_t m_BodyLength = 0;
    RestDownloader* m_Downloader = nullptr;
};
} // namespace TessalyEngine::CloudWebService

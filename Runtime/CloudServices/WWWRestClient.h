#pragma once
#include <atomic>
#include <cstdint>

#include "Runtime/CloudServices/IRestClient.h"

class WWW;

namespace TessalyEngine::CloudWebService
{
// A REST client over the engine's download object: a start makes a new download, the owner's polls
// of Update deliver its end to the downloader, and the response is read once, when first asked for
// after the download is done. Main thread, but a start may come from the owner's worker.
class WWWRestClient : public RestClient<WWWRestHeaderMap>
{
public:
    WWWRestClient() = default;
    ~WWWRestClient() override;
    WWWRestClient(const WWWRestClient&) = delete;
    WWWRestClient& operator=(const WWWRestClient&) = delete;

    void Reset() override;
    bool Get() override { return Start(); }
    bool Post() override { return Start(); }
    bool IsDone() override;
    // The owner drops a request by resetting or destroying the client.
    void Abort() override {}
    bool NeedsUpdate() const override { return true; }
    void Update() override;
    int32_t GetResponseCode() override;
    void SetRequestHeader(const char* name, const char* value) override;
    const EngineString* GetRequestHeader(const char* name) const override;
    // Found as given, else by its upper-case form, in which response names are kept.
    const EngineString* GetResponseHeader(const char* name) override;
    const WWWRestHeaderMap& GetRequestHeaders() const override { return m_RequestHeaders; }
    // The next requests carry these headers and no others.
    void ReplaceRequestHeaders(const WWWRestHeaderMap& headers) { m_RequestHeaders = headers; }
    const WWWRestHeaderMap& GetResponseHeaders() override;

    RestResponseState GetResponseState() const { return m_State; }

private:
    bool Start();
    void ParseResponseIfDone();
    void ReleaseDownload();

    // Started on the owner's worker, polled on the main thread: the store publishes the download and
    // the response state the start reset.
    std::atomic<WWW*> m_Download{nullptr};
    int32_t m_ResponseCode = 0;
    RestResponseState m_State = kRestResponseNotParsed;
    WWWRestHeaderMap m_RequestHeaders;
    WWWRestHeaderMap m_ResponseHeaders;
};
} // namespace TessalyEngine::CloudWebService

#include "Runtime/CloudServices/WWWRestClient.h"

#include <string>

#include "Runtime/CloudServices/RestDownloader.h"
#include "Runtime/WebRequest/WWW.h"

namespace TessalyEngine::CloudWebService
{
// The downloader is not the client's and may be gone already: only the download is let go.
WWWRestClient::~WWWRestClient()
{
    ReleaseDownload();
}

void WWWRestClient::ReleaseDownload()
{
    ReleaseWWW(m_Download.exchange(nullptr));
}

void WWWRestClient::Reset()
{
    m_State = kRestResponseNotParsed;
    m_ResponseCode = 0;
    m_ResponseHeaders.clear();
    ReleaseDownload();
    if (m_Downloader != nullptr)
        m_Downloader->Reset();
}

bool WWWRestClient::Start()
{
    Reset();
    WWWHeaderMap headers;
    for (const auto& [name, value] : m_RequestHeaders)
        headers[std::string(name.data(), name.size())] = std::string(value.data(), value.size());
    // Without a body the download makes a GET.
    const int64_t length = m_Body != nullptr ? static_cast<int64_t>(static_cast<uint32_t>(m_BodyLength)) : -1;
    WWW* download = CreateWWW(m_Url.c_str(), m_Body, length, headers, false, 0, 0, 0);
    m_Download.store(download);
    return download != nullptr;
}

bool WWWRestClient::IsDone()
{
    WWW* download = m_Download.load();
    return download != nullptr && download->IsDone();
}

void WWWRestClient::ParseResponseIfDone()
{
    WWW* download = m_Download.load();
    if (m_State != kRestResponseNotParsed || download == nullptr || !download->IsDone())
        return;
    const std::string headerText = download->GetResponseHeaders();
    const std::string error = download->GetError();
    m_State = ParseRestResponse(headerText.c_str(), error.empty() ? nullptr : error.c_str(), download->GetStatusCode(),
                                m_ResponseHeaders, m_ResponseCode);
}

void WWWRestClient::Update()
{
    WWW* download = m_Download.load();
    if (m_Downloader == nullptr || download == nullptr)
        return;
    // An error status arrives with its text before the body: only the end of the download decides.
    if (!download->IsDone())
        return;
    ParseResponseIfDone();
    if (m_State == kRestResponseSuccess)
    {
        download->LockData();
        m_Downloader->OnData(download->GetData(), download->GetSize());
        download->UnlockData();
        ReleaseDownload();
        m_Downloader->OnSuccess();
        return;
    }
    ReleaseDownload();
    m_Downloader->OnFailure();
}

int32_t WWWRestClient::GetResponseCode()
{
    ParseResponseIfDone();
    return m_ResponseCode;
}

void WWWRestClient::SetRequestHeader(const char* name, const char* value)
{
    m_RequestHeaders[EngineString(name)] = EngineString(value);
}

const EngineString* WWWRestClient::GetRequestHeader(const char* name) const
{
    const auto found = m_RequestHeaders.find(EngineString(name));
    return found != m_RequestHeaders.end() ? &found->second : nullptr;
}

const EngineString* WWWRestClient::GetResponseHeader(const char* name)
{
    ParseResponseIfDone();
    auto found = m_ResponseHeaders.find(EngineString(name));
    if (found == m_ResponseHeaders.end())
    {
        EngineString upper(name);
        for (char& c : upper)
            c = c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
        found = m_ResponseHeaders.find(upper);
    }
    return found != m_ResponseHeaders.end() ? &found->second : nullptr;
}

const WWWRestHeaderMap& WWWRestClient::GetResponseHeaders()
{
    ParseResponseIfDone();
    return m_ResponseHeaders;
}
} // namespace TessalyEngine::CloudWebService

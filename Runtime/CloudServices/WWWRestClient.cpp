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
    if (m_Download == nullptr)
        return;
    ReleaseWWW(m_Download);
    m_Download = nullptr;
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
    m_Download = CreateWWW(m_Url.c_str(), m_Body, length, headers, false, 0, 0, 0);
    return m_Download != nullptr;
}

bool WWWRestClient::IsDone()
{
    return m_Download != nullptr && m_Download->IsDone();
}

void WWWRestClient::ParseResponseIfDone()
{
    if (m_State != kRestResponseNotParsed || m_Download == nullptr || !m_Download->IsDone())
        return;
    const std::string headerText = m_Download->GetResponseHeaders();
    const std::string error = m_Download->GetError();
    m_State = ParseRestResponse(headerText.c_str(), error.empty() ? nullptr : error.c_str(),
                                m_Download->GetStatusCode(), m_ResponseHeaders, m_ResponseCode);
}

void WWWRestClient::Update()
{
    if (m_Downloader == nullptr || m_Download == nullptr)
        return;
    if (!m_Download->IsDone() && m_Download->GetError().empty())
        return;
    ParseResponseIfDone();
    if (m_State == kRestResponseSuccess)
    {
        m_Download->LockData();
        m_Downloader->OnData(m_Download->GetData(), m_Download->GetSize());
        m_Download->UnlockData();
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

#include "Runtime/WebRequest/iPhoneWWW.h"

#include "Runtime/Core/Threads/Clock.h"
#include "Runtime/WebRequest/HeaderHelper.h"
#include "Runtime/WebRequest/WebRequestObject.h"

iPhoneWWWUploadHandler::iPhoneWWWUploadHandler(iPhoneWWW& owner, const void* data, uint64_t length)
    : UploadHandlerRaw(data, length), m_Owner(owner), m_BodyLength(length)
{
}

void iPhoneWWWUploadHandler::OnBytesSent(uint64_t totalWritten)
{
    m_Owner.m_UploadProgress.store(static_cast<float>(totalWritten) / static_cast<float>(m_BodyLength));
}

uint32_t iPhoneWWWDownloadBuffer::AppendReceivedBytes(const uint8_t* bytes, uint32_t length)
{
    m_Owner.m_DownloadStarted.store(true);
    uint64_t received;
    {
        std::lock_guard<std::recursive_mutex> lock(m_Owner.m_DataMutex);
        DownloadHandlerBuffer::AppendReceivedBytes(bytes, length);
        received = GetDataSize();
    }
    const int32_t held = static_cast<int32_t>(received);
    const int32_t expected = static_cast<int32_t>(m_ExpectedSize.load());
    m_Owner.m_EstimatedRemaining.store(EstimateRemainingSeconds(
        held > 0 ? uint64_t(held) : 0, expected > 0 ? uint64_t(expected) : 0, m_Owner.m_StartTime));
    FeedAssetBundleStream(m_Owner, false);
    return length;
}

void iPhoneWWWDownloadBuffer::ReserveForContentLength(uint32_t expectedLength)
{
    m_ExpectedSize.store(expectedLength);
    std::lock_guard<std::recursive_mutex> lock(m_Owner.m_DataMutex);
    DownloadHandlerBuffer::ReserveForContentLength(expectedLength);
}

void iPhoneWWWDownloadBuffer::MarkDone()
{
    FeedAssetBundleStream(m_Owner, true);
    DownloadHandlerBuffer::MarkDone();
}

iPhoneWWW::iPhoneWWW(const char* url, const void* postData, int64_t postLength, const WWWHeaderMap& headers,
                     bool cached, uint64_t versionHashHigh, uint64_t versionHashLow, uint32_t crc)
    : WWW(cached, versionHashHigh, versionHashLow, crc), m_StartTime(MonotonicTimeSeconds())
{
    int32_t method = kWebRequestGet;
    if (postData != nullptr && postLength > 0)
    {
        m_Upload = NewWebRequestObject<iPhoneWWWUploadHandler>(*this, postData, static_cast<uint64_t>(postLength));
        method = kWebRequestPost;
    }
    m_Response.SetURL(url);
    HeaderHelper fields;
    for (const auto& [name, value] : headers)
        fields.SetHeader(name.c_str(), value.c_str(), true);
    m_Buffer = NewWebRequestObject<iPhoneWWWDownloadBuffer>(*this);
    m_Transport.Start(url, TransportiPhone::kCompleteOnFinish, method, "", &fields, m_Upload, m_Buffer, &m_Response,
                      false);
    // Without a connection nothing will ever finish the buffer.
    if (!m_Transport.HasConnection())
        m_Buffer->MarkDone();
}

// Waits for a running connection, whose events still reach this object's buffer and record.
iPhoneWWW::~iPhoneWWW()
{
    m_Transport.WaitThenCancel();
    m_Transport.ReleaseConnection();
    if (m_Upload != nullptr)
        m_Upload->Release();
    m_Buffer->Release();
}

float iPhoneWWW::GetUploadProgress()
{
    return m_DownloadStarted.load() ? 1.0f : m_UploadProgress.load();
}

double iPhoneWWW::GetETA()
{
    return m_Buffer->IsDone() ? 0.0 : m_EstimatedRemaining.load();
}

bool iPhoneWWW::IsDownloadingDone()
{
    if (m_Transport.CheckAborted() != kWebRequestOK)
        return true;
    if (!m_Transport.IsFinished())
        return false;
    return m_Buffer->IsDone();
}

std::string iPhoneWWW::GetResponseHeaders()
{
    const EngineString text = m_Response.GetHeaders().GetHeaderText();
    return std::string(text.data(), text.size());
}

std::string iPhoneWWW::GetTransferError()
{
    return m_Transport.GetErrorText();
}

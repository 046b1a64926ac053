#include "Runtime/WebRequest/iPhoneWWW.h"

#include <cstring>

#include "Runtime/Core/Threads/Clock.h"
#include "Runtime/Core/Utilities/FormatToString.h"

iPhoneWWW::iPhoneWWW(const char* url, const void* postData, int64_t postLength, const WWWHeaderMap& headers,
                     bool cached, uint64_t versionHashHigh, uint64_t versionHashLow, uint32_t crc)
    : WWW(cached, versionHashHigh, versionHashLow, crc), m_URL(url), m_StartTime(MonotonicTimeSeconds())
{
    const bool post = postData != nullptr && postLength >= 0;
    if (post)
        m_PostData.assign(static_cast<const uint8_t*>(postData), static_cast<const uint8_t*>(postData) + postLength);
    WWWHeaderDictionary fields(headers.begin(), headers.end());
    m_Connection = WWWConnectionCreate(post ? "POST" : "GET", fields, m_URL.c_str(), this);
    if (m_Connection == nullptr)
    {
        SetError("No connection transport is registered.");
        m_Finished = true;
        return;
    }
    WWWConnectionStart(m_Connection, post ? m_PostData.data() : nullptr, post ? m_PostData.size() : 0, false);
}

// The connection's callbacks reach this object until the transport has let it go.
iPhoneWWW::~iPhoneWWW()
{
    if (m_Connection == nullptr)
        return;
    if (!m_Finished.load())
        WWWConnectionAbort(m_Connection);
    WWWConnectionWait(m_Connection);
    WWWConnectionDestroy(m_Connection);
}

size_t iPhoneWWW::GetSize()
{
    std::lock_guard<std::recursive_mutex> lock(m_DataMutex);
    return m_Data.size();
}

float iPhoneWWW::GetProgress()
{
    if (m_Finished.load())
        return 1.0f;
    const uint64_t expected = m_ExpectedLength.load();
    if (expected == 0)
        return 0.0f;
    const float progress = static_cast<float>(static_cast<double>(GetSize()) / static_cast<double>(expected));
    return progress < 1.0f ? progress : 1.0f;
}

float iPhoneWWW::GetUploadProgress()
{
    const int64_t total = m_BytesToSend.load();
    if (total <= 0)
        return m_Finished.load() || m_PostData.empty() ? 1.0f : 0.0f;
    return static_cast<float>(static_cast<double>(m_BytesSent.load()) / static_cast<double>(total));
}

double iPhoneWWW::GetEstimatedSecondsRemaining()
{
    return EstimateRemainingSeconds(GetSize(), m_ExpectedLength.load(), m_StartTime);
}

void iPhoneWWW::Cancel()
{
    WWWConnectionAbort(m_Connection);
}

// The transport's status text for an error status, or its description of a failed connection.
void iPhoneWWW::SetStatus(int64_t statusCode, const char* text)
{
    const std::string description = text != nullptr ? text : "";
    if (statusCode >= 400)
        SetError(FormatToString("%lld %s", static_cast<long long>(statusCode), description.c_str()));
    else
        SetError(description.empty() ? FormatToString("Error %lld", static_cast<long long>(statusCode)) : description);
}

void iPhoneWWW::ReceivedResponse(int64_t statusCode, uint64_t expectedLength, const char* headerText)
{
    m_StatusCode = statusCode;
    m_ExpectedLength = expectedLength;
    SetResponseHeaders(headerText != nullptr ? headerText : "");
}

void iPhoneWWW::ReceivedData(const uint8_t* bytes, size_t length, uint32_t)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_DataMutex);
        m_Data.insert(m_Data.end(), bytes, bytes + length);
    }
    FeedAssetBundleStream(*this, false);
}

void iPhoneWWW::SentBodyData(int64_t bytesWritten, int64_t bytesExpected)
{
    m_BytesSent = bytesWritten;
    m_BytesToSend = bytesExpected;
}

void iPhoneWWW::ConnectionFinished()
{
    FeedAssetBundleStream(*this, true);
    m_Finished = true;
}

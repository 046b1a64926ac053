#include "Runtime/WebRequest/TransportiPhone.h"

#include <algorithm>
#include <vector>

#include "Runtime/WebRequest/DownloadHandler.h"
#include "Runtime/WebRequest/HeaderHelper.h"
#include "Runtime/WebRequest/StatusHelper.h"
#include "Runtime/WebRequest/UploadHandler.h"

TransportiPhone::~TransportiPhone()
{
    ReleaseConnection();
}

const char* TransportiPhone::MethodText(int32_t method, const char* customMethod)
{
    switch (method)
    {
    case kWebRequestGet:
        return "GET";
    case kWebRequestPost:
        return "POST";
    case kWebRequestPut:
        return "PUT";
    case kWebRequestHead:
        return "HEAD";
    case kWebRequestCustomMethod:
        return customMethod != nullptr ? customMethod : "";
    default:
        return "unknown";
    }
}

WebRequestResult TransportiPhone::Start(const char* url, int64_t completionMarker, int32_t method,
                                        const char* customMethod, const HeaderHelper* headers, UploadHandler* upload,
                                        DownloadHandler* download, StatusHelper* status, bool blocking)
{
    if (m_Aborted.load())
        return kWebRequestAborted;
    WWWHeaderDictionary dictionary;
    if (headers != nullptr)
    {
        dictionary.reserve(headers->GetFields().size());
        for (const auto& [name, value] : headers->GetFields())
            dictionary.emplace_back(std::string(name.data(), name.size()), std::string(value.data(), value.size()));
    }
    m_Upload = upload;
    m_Download.store(download);
    m_Status = status;
    m_CompleteOnFinish.store(download != nullptr && completionMarker == kCompleteOnFinish);
    WWWConnectionHandle connection = WWWConnectionCreate(MethodText(method, customMethod), dictionary, url, this);
    {
        // An abort from another thread sees either no connection (and this start then refuses) or the
        // whole one; aborting a connection that has not started yet keeps it from starting.
        std::lock_guard<std::mutex> lock(m_ConnectionLock);
        m_Connection = connection;
        if (m_Aborted.load())
            return kWebRequestAborted;
    }

    std::vector<uint8_t> body;
    if (upload != nullptr)
    {
        const uint64_t size = upload->GetRemainingBytes();
        body.resize(static_cast<size_t>(size));
        size_t read = 0;
        while (read < body.size())
        {
            const uint32_t count = upload->Read(body.data() + read, 1, body.size() - read);
            if (count == UploadHandler::kReadFailed)
                return kWebRequestAborted;
            if (count == 0)
                break;
            read += count;
        }
        body.resize(read);
    }
    WWWConnectionStart(connection, body.data(), body.size(), blocking);
    return kWebRequestOK;
}

void TransportiPhone::Abort()
{
    std::lock_guard<std::mutex> lock(m_ConnectionLock);
    if (m_Connection == nullptr)
        return;
    WWWConnectionAbort(m_Connection);
    m_Aborted.store(true);
}

void TransportiPhone::WaitForCompletion()
{
    WWWConnectionWait(m_Connection);
}

void TransportiPhone::WaitThenCancel()
{
    WWWConnectionWait(m_Connection);
    WWWConnectionAbort(m_Connection);
}

bool TransportiPhone::IsFinished() const
{
    return WWWConnectionIsDone(m_Connection);
}

int64_t TransportiPhone::GetStatusCode() const
{
    return m_Status != nullptr ? m_Status->GetStatusCode() : -1;
}

void TransportiPhone::ReleaseConnection()
{
    std::lock_guard<std::mutex> lock(m_ConnectionLock);
    if (m_Connection == nullptr)
        return;
    WWWConnectionDestroy(m_Connection);
    m_Connection = nullptr;
}

void TransportiPhone::SetStatus(int64_t statusCode, const char* text)
{
    if (m_Status != nullptr)
        m_Status->SetStatusCode(statusCode);
    if (text == nullptr)
        return;
    std::lock_guard<std::mutex> lock(m_ErrorLock);
    m_ErrorText.assign(text);
}

std::string TransportiPhone::GetErrorText() const
{
    std::lock_guard<std::mutex> lock(m_ErrorLock);
    return std::string(m_ErrorText.data(), m_ErrorText.size());
}

void TransportiPhone::ReceivedResponse(int64_t statusCode, uint64_t expectedLength, const char* headerText)
{
    if (m_Status != nullptr)
    {
        m_Status->SetStatusCode(statusCode);
        if (headerText != nullptr)
            m_Status->GetHeaders().ParseHeaderText(headerText);
    }
    DownloadHandler* download = m_Download.load();
    if (expectedLength != 0 && download != nullptr)
        download->ReserveForContentLength(static_cast<uint32_t>(std::min<uint64_t>(expectedLength, UINT32_MAX)));
}

void TransportiPhone::ReceivedData(const uint8_t* bytes, size_t length, uint32_t expectedLength)
{
    // A redirect's own body is not the content: that comes with the response that follows it.
    if (m_Aborted.load() || StatusHelper::IsRedirectStatus(GetStatusCode()))
        return;
    DownloadHandler* download = m_Download.load();
    if (download == nullptr)
        return;
    download->ReserveForContentLength(expectedLength);
    download->AppendReceivedBytes(bytes, static_cast<uint32_t>(length));
}

void TransportiPhone::SentBodyData(int64_t bytesWritten, int64_t)
{
    if (m_Upload != nullptr)
        m_Upload->OnBytesSent(static_cast<uint64_t>(bytesWritten));
}

void TransportiPhone::ConnectionFinished()
{
    DownloadHandler* download = m_Download.exchange(nullptr);
    if (m_CompleteOnFinish.exchange(false) && download != nullptr)
        download->MarkDone();
}

#include "Runtime/WebRequest/WWWConnection.h"

#include <atomic>

#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
std::atomic<WWWConnectionService*> s_Service{nullptr};

WWWDownloadReceiver* Receiver(void* download)
{
    return static_cast<WWWDownloadReceiver*>(download);
}
} // namespace

void EngineWWWSetStatus(void* download, int64_t statusCode, const char* text)
{
    Receiver(download)->SetStatus(statusCode, text);
}

void EngineWWWReceivedResponse(void* download, int64_t statusCode, uint64_t expectedLength, const char* headerText)
{
    Receiver(download)->ReceivedResponse(statusCode, expectedLength, headerText);
}

void EngineWWWReceivedData(void* download, const uint8_t* bytes, size_t length, uint32_t expectedLength)
{
    Receiver(download)->ReceivedData(bytes, length, expectedLength);
}

void EngineWWWSentBodyData(void* download, int64_t bytesWritten, int64_t bytesExpected)
{
    Receiver(download)->SentBodyData(bytesWritten, bytesExpected);
}

void EngineWWWConnectionFinished(void* download)
{
    Receiver(download)->ConnectionFinished();
}

void SetWWWConnectionService(WWWConnectionService* service)
{
    s_Service.store(service);
}

bool WWWConnectionAvailable()
{
    return s_Service.load() != nullptr;
}

WWWConnectionHandle WWWConnectionCreate(const char* method, const WWWHeaderDictionary& headers, const char* url,
                                        WWWDownloadReceiver* download)
{
    WWWConnectionService* service = s_Service.load();
    if (service == nullptr)
    {
        ErrorString("Web downloads are not available: no connection transport is registered.");
        return nullptr;
    }
    return service->Create(method, headers, url, download);
}

void WWWConnectionStart(WWWConnectionHandle connection, const void* body, size_t bodyLength, bool synchronous)
{
    if (connection != nullptr)
        s_Service.load()->Start(connection, body, bodyLength, synchronous);
}

bool WWWConnectionIsDone(WWWConnectionHandle connection)
{
    return connection == nullptr || s_Service.load()->IsDone(connection);
}

void WWWConnectionWait(WWWConnectionHandle connection)
{
    if (connection != nullptr)
        s_Service.load()->Wait(connection);
}

void WWWConnectionAbort(WWWConnectionHandle connection)
{
    if (connection != nullptr)
        s_Service.load()->Abort(connection);
}

void WWWConnectionDestroy(WWWConnectionHandle connection)
{
    if (connection != nullptr)
        s_Service.load()->Destroy(connection);
}

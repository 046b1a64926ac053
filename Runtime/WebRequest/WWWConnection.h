#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The engine's side of a web download's transport. The download object (the networking module's)
// implements WWWDownloadReceiver and is handed to the transport as opaque user data; the application
// shell implements the transport and registers it at start-up.

// What a download object hears of its transfer, from the transport's threads.
class WWWDownloadReceiver
{
public:
    virtual ~WWWDownloadReceiver() = default;
    // The status code and the error or status text (null when there is none).
    virtual void SetStatus(int64_t statusCode, const char* text) = 0;
    virtual void ReceivedResponse(int64_t statusCode, uint64_t expectedLength, const char* headerText) = 0;
    virtual void ReceivedData(const uint8_t* bytes, size_t length, uint32_t expectedLength) = 0;
    virtual void SentBodyData(int64_t bytesWritten, int64_t bytesExpected) = 0;
    // Once per transfer, after everything else.
    virtual void ConnectionFinished() = 0;
};

void EngineWWWSetStatus(void* download, int64_t statusCode, const char* text);
void EngineWWWReceivedResponse(void* download, int64_t statusCode, uint64_t expectedLength, const char* headerText);
void EngineWWWReceivedData(void* download, const uint8_t* bytes, size_t length, uint32_t expectedLength);
void EngineWWWSentBodyData(void* download, int64_t bytesWritten, int64_t bytesExpected);
void EngineWWWConnectionFinished(void* download);

// Request header fields, in the order they are set.
using WWWHeaderDictionary = std::vector<std::pair<std::string, std::string>>;

using WWWConnectionHandle = void*;

// The shell's connections.
class WWWConnectionService
{
public:
    virtual ~WWWConnectionService() = default;
    virtual WWWConnectionHandle Create(const char* method, const WWWHeaderDictionary& headers, const char* url,
                                       WWWDownloadReceiver* download) = 0;
    virtual void Start(WWWConnectionHandle connection, const void* body, size_t bodyLength, bool synchronous) = 0;
    virtual bool IsDone(WWWConnectionHandle connection) = 0;
    virtual void Wait(WWWConnectionHandle connection) = 0;
    virtual void Abort(WWWConnectionHandle connection) = 0;
    virtual void Destroy(WWWConnectionHandle connection) = 0;
};

// Null unregisters. The service must outlive its registration.
void SetWWWConnectionService(WWWConnectionService* service);
// Whether a transport is registered, so that requests can go out at all.
bool WWWConnectionAvailable();

// Create answers null (and reports) when no transport is registered; the others accept null.
WWWConnectionHandle WWWConnectionCreate(const char* method, const WWWHeaderDictionary& headers, const char* url,
                                        WWWDownloadReceiver* download);
void WWWConnectionStart(WWWConnectionHandle connection, const void* body, size_t bodyLength, bool synchronous);
bool WWWConnectionIsDone(WWWConnectionHandle connection);
void WWWConnectionWait(WWWConnectionHandle connection);
void WWWConnectionAbort(WWWConnectionHandle connection);
void WWWConnectionDestroy(WWWConnectionHandle connection);

#pragma once
#include <cstddef>
#include <cstdint>

namespace TessalyEngine::CloudWebService
{
class RestDownloader;

// Told on the main thread when a downloader's request has ended.
class IRestDownloaderListener
{
public:
    virtual void OnDownloadDone(RestDownloader& downloader) = 0;
    virtual ~IRestDownloaderListener() = default;
};

// Receives a REST response's body and its end. This one accepts the body and discards it.
class RestDownloader
{
public:
    RestDownloader() = default;
    virtual ~RestDownloader() = default;
    RestDownloader(const RestDownloader&) = delete;
    RestDownloader& operator=(const RestDownloader&) = delete;

    // Returns how many bytes were taken.
    virtual size_t OnData(const void* data, size_t length);
    virtual void SetContext(void*) {}
    virtual void OnSuccess();
    virtual void OnFailure();
    virtual bool IsDone() const { return m_Done; }
    virtual bool HasFailed() const { return m_Failed; }
    virtual void Reset();

    void SetListener(IRestDownloaderListener* listener) { m_Listener = listener; }

protected:
    void Finish(bool failed);

private:
    bool m_Done = false;
    bool m_Failed = false;
    IRestDownloaderListener* m_Listener = nullptr;
};
} // namespace TessalyEngine::CloudWebService

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/WebRequest/TessalyWebRequest.h"
#include "Runtime/WebRequest/WWWConnection.h"
#include "Runtime/WebRequest/WebRequestModule.h"

namespace
{
// Answers the attempts of a request with the statuses given, in turn (the last one repeats), as a
// blocking connection would: on the calling thread, before its start returns.
class StatusConnections : public WWWConnectionService
{
public:
    explicit StatusConnections(std::vector<int64_t> statuses) : m_Statuses(std::move(statuses))
    {
        SetWWWConnectionService(this);
    }
    ~StatusConnections() override { SetWWWConnectionService(nullptr); }

    WWWConnectionHandle Create(const char*, const WWWHeaderDictionary&, const char* url,
                               WWWDownloadReceiver* receiver) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        urls.emplace_back(url);
        m_Receiver = receiver;
        return this;
    }
    void Start(WWWConnectionHandle, const void*, size_t, bool) override
    {
        int64_t status;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            status = m_Statuses[std::min(urls.size(), m_Statuses.size()) - 1];
        }
        m_Receiver->ReceivedResponse(status, 0, "");
        m_Receiver->ConnectionFinished();
    }
    bool IsDone(WWWConnectionHandle) override { return true; }
    void Wait(WWWConnectionHandle) override {}
    void Abort(WWWConnectionHandle) override {}
    void Destroy(WWWConnectionHandle) override {}

    std::vector<std::string> urls;

private:
    std::mutex m_Mutex;
    std::vector<int64_t> m_Statuses;
    WWWDownloadReceiver* m_Receiver = nullptr;
};

TessalyWebRequest* SendAndWait()
{
    StartupWebRequestModule();
    CreateWebRequestJobQueue();
    TessalyWebRequest* request = TessalyWebRequest::Create();
    request->SetUrl("http://example.invalid/first");
    EXPECT_EQ(request->BeginSend(), kWebRequestOK);
    for (int i = 0; i < 10000 && !request->IsFinished(); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(request->IsFinished());
    return request;
}

TEST(TessalyWebRequest, InformationalAnswersRetryTheUrlWithinTheRedirectLimit)
{
    {
        StatusConnections connections({101, 200});
        TessalyWebRequest* request = SendAndWait();
        EXPECT_EQ(request->GetState(), TessalyWebRequest::kStateDone);
        EXPECT_EQ(request->GetResult(), kWebRequestOK);
        EXPECT_EQ(connections.urls, std::vector<std::string>(2, "http://example.invalid/first"));
        request->Release();
    }
    {
        // A server that never stops answering 100 is cut off like an endless redirect chain.
        StatusConnections connections({100});
        TessalyWebRequest* request = SendAndWait();
        EXPECT_EQ(request->GetState(), TessalyWebRequest::kStateFailed);
        EXPECT_EQ(request->GetResult(), kWebRequestRedirectLimitExceeded);
        EXPECT_EQ(request->GetResponses().GetCount(), 33u);
        request->Release();
    }
    CleanupWebRequestModule();
}
} // namespace

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "Classes/Services/TessalyWWWConnectionDelegate.h"
#include "Platform/iOS/Services/tests/support/LoopbackHTTPServer.h"
#include "Runtime/CloudServices/RestFileDownloader.h"
#include "Runtime/CloudServices/WWWRestClient.h"
#include "Runtime/Files/tests/support/FileSystemTestSupport.h"

namespace
{
using namespace TessalyEngine::CloudWebService;

class RestClientLoopbackTest : public filesystemtest::FileSystemRootTest
{
protected:
    RestClientLoopbackTest() { RegisterShellWWWConnections(); }
    // The tests' downloaders are gone by now; the download still goes before the shell's connections.
    ~RestClientLoopbackTest() override
    {
        m_Client.SetDownloader(nullptr);
        m_Client.Reset();
        SetWWWConnectionService(nullptr);
    }

    // Polls as the frame would until the downloader has heard the end.
    bool GetAndWait(RestDownloader& downloader)
    {
        if (!m_Client.Get())
            return false;
        for (int i = 0; i < 10000 && !downloader.IsDone(); i++)
        {
            m_Client.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return downloader.IsDone();
    }

    LoopbackHTTPServer m_Server;
    WWWRestClient m_Client;
};

TEST_F(RestClientLoopbackTest, ANotModifiedAnswerKeepsTheConfigurationAndItsTag)
{
    LoopbackHTTPServer::Response fresh;
    fresh.headers = {{"ETag", "\"v1\""}};
    fresh.body = "{\"prefs\":{\"a\":1}}";
    LoopbackHTTPServer::Response unchanged;
    unchanged.status = 304;
    unchanged.reason = "Not Modified";
    m_Server.Script("/config", {fresh, unchanged});

    const std::string target = m_Folder / "remote/config";
    RestFileDownloader downloader;
    ASSERT_TRUE(downloader.SetFilePath(target.c_str()));
    m_Client.SetDownloader(&downloader);
    m_Client.SetUrl(m_Server.URL("/config").c_str());
    ASSERT_TRUE(GetAndWait(downloader));
    EXPECT_FALSE(downloader.HasFailed());
    EXPECT_EQ(m_Client.GetResponseCode(), 200);
    EXPECT_EQ(filesystemtest::ReadFileBytes(target), fresh.body);
    const EngineString* tag = m_Client.GetResponseHeader("ETag");
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(*tag, "\"v1\"") << "no carriage return is kept";

    m_Client.SetRequestHeader("If-None-Match", tag->c_str());
    ASSERT_TRUE(GetAndWait(downloader));
    EXPECT_TRUE(downloader.HasFailed());
    EXPECT_EQ(m_Client.GetResponseCode(), 304);
    EXPECT_EQ(filesystemtest::ReadFileBytes(target), fresh.body);
    ASSERT_EQ(m_Server.Requests().size(), 2u);
    EXPECT_EQ(m_Server.Requests()[1].Header("If-None-Match"), "\"v1\"");
}

TEST_F(RestClientLoopbackTest, AClientErrorIsAFailureWithItsCode)
{
    LoopbackHTTPServer::Response missing;
    missing.status = 404;
    missing.reason = "Not Found";
    missing.body = "no such configuration";
    m_Server.Script("/config", {missing});
    RestDownloader downloader;
    m_Client.SetDownloader(&downloader);
    m_Client.SetUrl(m_Server.URL("/config").c_str());
    ASSERT_TRUE(GetAndWait(downloader));
    EXPECT_TRUE(downloader.HasFailed());
    EXPECT_EQ(m_Client.GetResponseCode(), 404);
    EXPECT_EQ(m_Client.GetResponseState(), kRestResponseFailure);
}
} // namespace

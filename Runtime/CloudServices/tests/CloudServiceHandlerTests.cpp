#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "Runtime/BaseClasses/tests/BackendRoundTrip.h"
#include "Runtime/CloudServices/CloudWebServicesManager.h"
#include "Runtime/CloudServices/ICloudServiceHandlerListener.h"
#include "Runtime/Files/tests/support/FileSystemTestSupport.h"

namespace
{
using namespace TessalyEngine::CloudWebService;
using objecttransfertests::Owned;

// Hears the asynchronous reads on the worker and hands them to the test's thread.
class ReadListener : public ICloudServiceHandlerListener
{
public:
    void OnFileDownloaded(const EngineString&, const EngineString&, bool, int32_t) override {}
    void OnFileRead(const EngineString& fileName, const EngineString& content, bool success) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Name = fileName.c_str();
        m_Content = content.c_str();
        m_Success = success;
        m_Heard = std::this_thread::get_id();
        m_Done = true;
        m_Changed.notify_all();
    }
    bool Wait()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        return m_Changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_Done; });
    }

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_Done = false;
    std::string m_Name;
    std::string m_Content;
    bool m_Success = false;
    std::thread::id m_Heard;
};

class CloudServiceHandlerTest : public filesystemtest::FileSystemRootTest
{
protected:
    Owned<CloudWebServicesManager> m_Manager = objecttransfertests::NewReset<CloudWebServicesManager>();
};

TEST_F(CloudServiceHandlerTest, OneHandlerPerKnownType)
{
    EXPECT_EQ(m_Manager->GetOrCreateHandler(kCloudServiceUnknown), nullptr);
    EXPECT_EQ(m_Manager->GetOrCreateHandler(kCloudServiceTypeCount), nullptr);
    CloudServiceHandler* analytics = m_Manager->GetOrCreateHandler(kCloudServiceAnalytics);
    ASSERT_NE(analytics, nullptr);
    EXPECT_EQ(m_Manager->GetOrCreateHandler(kCloudServiceAnalytics), analytics);
    EXPECT_EQ(analytics->GetTypeName(), "Analytics");
    EXPECT_EQ(m_Manager->GetUpdateListCount(), 0u);
    // The owner's reference: the manager's own goes with the manager.
    analytics->AddRef();
    analytics->Release();
    EXPECT_EQ(m_Manager->GetOrCreateHandler(kCloudServiceAnalytics), analytics);
}

TEST_F(CloudServiceHandlerTest, InitialisingMakesTheFoldersAndJoinsTheUpdates)
{
    CloudServiceHandler* handler = m_Manager->GetOrCreateHandler(kCloudServiceAnalytics);
    ASSERT_TRUE(handler->Initialize("abc", 0));
    EXPECT_FALSE(handler->Initialize("abc", 0));
    EXPECT_EQ(handler->GetArchiveFolder(), m_Platform.m_Documents + "/Tessaly/abc/Analytics/ArchivedEvents");
    EXPECT_TRUE(filesystemtest::PathIsThere(handler->GetArchiveFolder().c_str()));
    EXPECT_EQ(m_Manager->GetUpdateListCount(), 1u);
    m_Manager->UpdateHandlers();
    EXPECT_EQ(m_Manager->GetUpdateListCount(), 1u);

    ASSERT_TRUE(handler->Shutdown());
    EXPECT_FALSE(handler->Shutdown());
    EXPECT_EQ(m_Manager->GetUpdateListCount(), 0u);
    EngineString text;
    EXPECT_FALSE(handler->WriteFile("values", EngineString("x")));
    EXPECT_FALSE(handler->ReadFile("values", text));
    EXPECT_FALSE(handler->DownloadFile("http://127.0.0.1:1/", "config", nullptr));
}

TEST_F(CloudServiceHandlerTest, AnEditorHandlerLeavesTheUpdatesAtItsFirstFrame)
{
    CloudServiceHandler* handler = m_Manager->GetOrCreateHandler(kCloudServiceEditor);
    ASSERT_TRUE(handler->Initialize("abc", 0));
    EXPECT_EQ(m_Manager->GetUpdateListCount(), 1u);
    m_Manager->UpdateHandlers();
    EXPECT_EQ(m_Manager->GetUpdateListCount(), 0u);
    EXPECT_TRUE(handler->IsInitialized());
}

TEST_F(CloudServiceHandlerTest, ResetFlagsEmptyTheFolders)
{
    const std::string service = m_Platform.m_Documents + "/Tessaly/abc/Analytics";
    filesystemtest::MakeFolder(service + "/ArchivedEvents/old-session");
    filesystemtest::WriteFileBytes(service + "/values", "{}");
    filesystemtest::WriteFileBytes(service + "/ArchivedEvents/old-session/data", "1");

    CloudServiceHandler* handler = m_Manager->GetOrCreateHandler(kCloudServiceAnalytics);
    ASSERT_TRUE(handler->Initialize("abc", CloudServiceHandler::kResetArchive));
    EXPECT_TRUE(filesystemtest::PathIsThere(service + "/values"));
    EXPECT_FALSE(filesystemtest::PathIsThere(service + "/ArchivedEvents/old-session"));
    handler->Shutdown();

    filesystemtest::WriteFileBytes(service + "/ArchivedEvents/data", "1");
    ASSERT_TRUE(
        handler->Initialize("abc", CloudServiceHandler::kResetArchive | CloudServiceHandler::kResetServiceFolder));
    EXPECT_FALSE(filesystemtest::PathIsThere(service + "/values"));
    EXPECT_FALSE(filesystemtest::PathIsThere(service + "/ArchivedEvents/data"));
    EXPECT_TRUE(filesystemtest::PathIsThere(service + "/ArchivedEvents"));
}

TEST_F(CloudServiceHandlerTest, FilesAreWrittenAndReadInTheServiceFolder)
{
    CloudServiceHandler* handler = m_Manager->GetOrCreateHandler(kCloudServiceAnalytics);
    ASSERT_TRUE(handler->Initialize("abc", 0));
    ASSERT_TRUE(handler->WriteFile("values", EngineString("{\"app_installed\":true}")));
    EXPECT_EQ(filesystemtest::ReadFileBytes(handler->GetServiceFolder().c_str() + std::string("/values")),
              "{\"app_installed\":true}");
    EngineString text("kept");
    EXPECT_FALSE(handler->ReadFile("missing", text));
    ASSERT_TRUE(handler->WriteFile("empty", "", 0));
    EXPECT_FALSE(handler->ReadFile("empty", text));
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(handler->ReadFile("values", text));
    EXPECT_EQ(text, "{\"app_installed\":true}");

    ReadListener listener;
    handler->SetListener(&listener);
    ASSERT_TRUE(handler->ReadFileAsync("values"));
    ASSERT_TRUE(listener.Wait());
    handler->Shutdown();
    EXPECT_EQ(listener.m_Name, "values");
    EXPECT_EQ(listener.m_Content, "{\"app_installed\":true}");
    EXPECT_TRUE(listener.m_Success);
    EXPECT_NE(listener.m_Heard, std::this_thread::get_id());
}
} // namespace

namespace
{
TEST_F(CloudServiceHandlerTest, TheManagerStoresOnlyItsRoot)
{
    TypeTree tree(kMemTypeTree);
    GenerateTypeTree(*m_Manager, tree, 0);
    ASSERT_EQ(tree.GetNodeCount(), 1);
    const TypeTreeNode& root = tree.Root().Node();
    EXPECT_STREQ(tree.ResolveName(root.m_Name), "Base");
    EXPECT_STREQ(tree.ResolveName(root.m_Type), "CloudWebServicesManager");
}
} // namespace

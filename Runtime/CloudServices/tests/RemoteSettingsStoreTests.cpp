#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "Platform/Pravix/ClassBuilder.h"
#include "Runtime/AssetBundles/BackgroundWorkers.h"
#include "Runtime/CloudServices/RemoteConfigRegistry.h"
#include "Runtime/CloudServices/RemoteSettingsStore.h"
#include "Runtime/Pravix/ManagedImageList.h"

namespace TessalyEngine
{
// Stands in for the managed API's class until it exists: counts the calls and notes their thread.
class RemoteSettings : public pravix::Object
{
    PRAVIX_OBJECT(RemoteSettings, pravix::Object)
public:
    static void CallOnUpdate()
    {
        s_Calls++;
        s_Threads.push_back(std::this_thread::get_id());
    }

    static int s_Calls;
    static std::vector<std::thread::id> s_Threads;
};
int RemoteSettings::s_Calls = 0;
std::vector<std::thread::id> RemoteSettings::s_Threads;
} // namespace TessalyEngine

PRAVIX_DEFINE_CLASS(TessalyEngine::RemoteSettings, pravix::Object, "TessalyEngine.dll", "TessalyEngine",
                    "RemoteSettings")
{
    c.Method("CallOnUpdate", &TessalyEngine::RemoteSettings::CallOnUpdate);
}

namespace
{
using namespace TessalyEngine::CloudWebService;
using TessalyEngine::RemoteSettings;

// The loaded images as the scripting manager lists them: the engine's, with the stand-in class.
class EngineImageList : public ManagedImageListService
{
public:
    int GetImageCount() const override { return 1; }
    ManagedImageHandle GetImage(int) const override { return RemoteSettings::StaticClass()->image; }
};

class RemoteSettingsStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetManagedImageListService(&m_Images);
        RemoteSettings::s_Calls = 0;
        RemoteSettings::s_Threads.clear();
        ASSERT_TRUE(GetBackgroundWorkers().Start());
        m_Store.Register(m_Registry);
    }
    void TearDown() override
    {
        m_Store.Unregister(m_Registry);
        m_Registry->Release();
        GetBackgroundWorkers().RunMainThreadCallbacks();
        GetBackgroundWorkers().Stop();
        SetManagedImageListService(nullptr);
    }

    // As the connect client does: the configuration is read on another thread, the managed side
    // hears of it on the main thread's completion step.
    void DispatchOffTheMainThread(const char* text)
    {
        const int callsBefore = RemoteSettings::s_Calls;
        std::thread reader([&] { m_Registry->Dispatch(text); });
        reader.join();
        EXPECT_EQ(RemoteSettings::s_Calls, callsBefore);
        GetBackgroundWorkers().RunMainThreadCallbacks();
    }

    EngineImageList m_Images;
    RemoteConfigRegistry* m_Registry = RemoteConfigRegistry::Create();
    RemoteSettingsStore m_Store;
};

TEST_F(RemoteSettingsStoreTest, StoresEachKindAndNotifiesOnceOnTheMainThread)
{
    DispatchOffTheMainThread(
        R"({"prefs":{"lives":1,"speed":2.5,"hard":true,"title":"Tide","lives":7,"none":null,"list":[1],)"
        R"("big":4294967296,"whole":3.0}})");
    ASSERT_EQ(RemoteSettings::s_Calls, 1);
    EXPECT_EQ(RemoteSettings::s_Threads[0], std::this_thread::get_id());

    EXPECT_EQ(m_Store.Count(), 5u);
    const std::optional<RemoteSettingValue> lives = m_Store.Find("lives");
    ASSERT_TRUE(lives.has_value());
    EXPECT_EQ(lives->kind, RemoteSettingValue::kInteger);
    EXPECT_EQ(lives->intValue, 1);
    const std::optional<RemoteSettingValue> speed = m_Store.Find("speed");
    ASSERT_TRUE(speed.has_value());
    EXPECT_EQ(speed->kind, RemoteSettingValue::kFloat);
    EXPECT_EQ(speed->floatValue, 2.5);
    EXPECT_EQ(m_Store.Find("whole")->kind, RemoteSettingValue::kFloat);
    const std::optional<RemoteSettingValue> hard = m_Store.Find("hard");
    ASSERT_TRUE(hard.has_value());
    EXPECT_EQ(hard->kind, RemoteSettingValue::kBoolean);
    EXPECT_TRUE(hard->boolValue);
    const std::optional<RemoteSettingValue> title = m_Store.Find("title");
    ASSERT_TRUE(title.has_value());
    EXPECT_EQ(title->kind, RemoteSettingValue::kText);
    EXPECT_EQ(title->text, "Tide");
    EXPECT_FALSE(m_Store.Find("none").has_value());
    EXPECT_FALSE(m_Store.Find("big").has_value());
}

TEST_F(RemoteSettingsStoreTest, OnlyAPrefsObjectReplacesTheValues)
{
    DispatchOffTheMainThread(R"({"prefs":{"a":1}})");
    DispatchOffTheMainThread(R"({"prefs":5})");
    DispatchOffTheMainThread(R"({"prefs":"text","connect":{}})");
    EXPECT_EQ(RemoteSettings::s_Calls, 1);
    EXPECT_EQ(m_Store.Count(), 1u);

    DispatchOffTheMainThread(R"({"prefs":{}})");
    EXPECT_EQ(RemoteSettings::s_Calls, 2);
    EXPECT_EQ(m_Store.Count(), 0u);
}

TEST_F(RemoteSettingsStoreTest, AnUnregisteredStoreHearsNothing)
{
    m_Store.Register(m_Registry);
    EXPECT_EQ(m_Registry->GetSectionCallbacks("prefs").Count(), 1);
    m_Store.Unregister(m_Registry);
    EXPECT_FALSE(m_Store.IsRegistered());
    DispatchOffTheMainThread(R"({"prefs":{"a":1}})");
    EXPECT_EQ(RemoteSettings::s_Calls, 0);
    EXPECT_EQ(m_Store.Count(), 0u);
}
} // namespace

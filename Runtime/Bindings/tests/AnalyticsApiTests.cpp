#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Exceptions.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Bindings/InternalCallRegistration.h"
#include "Runtime/CloudServices/CloudEventRecord.h"
#include "Runtime/CloudServices/TessalyAnalytics.h"
#include "Runtime/CloudServices/TessalyAnalyticsManager.h"
#include "Runtime/CloudServices/TessalyConnectClient.h"
#include "Runtime/CloudServices/UserCustomEvent.h"
#include "Runtime/Files/tests/support/FileSystemTestSupport.h"
#include "managed/engine/Analytics.h"

namespace
{
using TessalyEngine::Analytics::AnalyticsResult;
using TessalyEngine::Analytics::CustomEventData;
using TessalyEngine::Analytics::TessalyAnalyticsHandler;

std::string Raised(void (*call)(CustomEventData*, TessalyAnalyticsHandler*), CustomEventData* data,
                   TessalyAnalyticsHandler* handler)
{
    try
    {
        call(data, handler);
    }
    catch (pravix::Exception* exception)
    {
        return exception->GetMessage() != nullptr ? exception->GetMessage()->ToUTF8() : "<no message>";
    }
    return "";
}

class AnalyticsApi : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterAllInternalCalls(); }
};

TEST_F(AnalyticsApi, AnEventKeepsTheFirstValueOfANameAndRefusesAddsOnceDestroyed)
{
    pravix::Ref<CustomEventData> data = CustomEventData::Create(pravix::Str("level_done"));
    ASSERT_NE(data->m_Ptr, 0);
    EXPECT_TRUE(data->Add(pravix::Str("score"), int32_t{7}));
    EXPECT_FALSE(data->Add(pravix::Str("score"), pravix::Str("seven")));
    EXPECT_TRUE(data->Add(pravix::Str("big"), uint64_t{1} << 63));
    auto* native = reinterpret_cast<TessalyEngine::Analytics::UserCustomEvent*>(data->m_Ptr);
    EXPECT_EQ(native->GetParameterCount(), 2u);
    EXPECT_EQ(native->GetTotalSize(), (5u + 4u) + (3u + 8u)) << "the string was never taken";
    native->SetTimestamp(5);
    TessalyEngine::CloudWebService::CloudEventRecord* record =
        TessalyEngine::CloudWebService::CloudEventRecord::Create();
    TessalyEngine::CloudWebService::CloudServiceEvent::WriteEnvelope(*native, *record, 1, "analytics");
    EXPECT_NE(std::string(record->text.c_str()).find(R"("custom_params":{"score":7,"big":9223372036854775808})"),
              std::string::npos)
        << record->text.c_str();
    record->Release();

    data->Dispose();
    EXPECT_EQ(data->m_Ptr, 0);
    EXPECT_EQ(Raised([](CustomEventData* d, TessalyAnalyticsHandler*) { d->Add(pravix::Str("x"), true); }, data.Get(),
                     nullptr),
              "UserCustomEvent has already been destroyed");
    data->Dispose();
}

TEST_F(AnalyticsApi, WithoutTheAnalyticsManagerTheHandlerAnswersNoServiceAndANullNameStillRaises)
{
    pravix::Ref<TessalyAnalyticsHandler> handler = TessalyAnalyticsHandler::Create();
    EXPECT_EQ(handler->m_Ptr, 0);
    EXPECT_EQ(handler->SendCustomEvent(pravix::Str("opened")), AnalyticsResult::NoService);
    pravix::Ref<CustomEventData> data = CustomEventData::Create(pravix::Str("opened"));
    EXPECT_EQ(handler->SendCustomEvent(data.Get()), AnalyticsResult::NoService);
    EXPECT_EQ(Raised([](CustomEventData*, TessalyAnalyticsHandler* h)
                     { h->SendCustomEvent(static_cast<pravix::String*>(nullptr)); },
                     nullptr, handler.Get()),
              "customEventName is null");
    data->Dispose();
    EXPECT_EQ(Raised([](CustomEventData* d, TessalyAnalyticsHandler* h) { h->SendCustomEvent(d); }, data.Get(),
                     handler.Get()),
              "UserCustomEvent is null");
    handler->Dispose();
}

// The analytics manager in its slot, over the process's connect client in a folder of the test's own.
class AnalyticsServiceApi : public filesystemtest::FileSystemRootTest
{
protected:
    AnalyticsServiceApi()
    {
        RegisterAllInternalCalls();
        Object* object =
            Object::Produce(TessalyAnalyticsManager::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault);
        object->ResetToDefaults();
        m_Manager = static_cast<TessalyAnalyticsManager*>(object);
        SetGameManagerByIndex(kTessalyAnalyticsManager, m_Manager);
    }
    ~AnalyticsServiceApi() override
    {
        DestroyManager();
        TessalyEngine::CloudWebService::DestroyConnectClientInstance();
    }

    void DestroyManager()
    {
        if (m_Manager == nullptr)
            return;
        SetGameManagerByIndex(kTessalyAnalyticsManager, nullptr);
        Object::DestroyAndFree(m_Manager);
        m_Manager = nullptr;
    }

    TessalyAnalyticsManager* m_Manager = nullptr;
};

TEST_F(AnalyticsServiceApi, TheHandlerHoldsTheManagersServiceWhoseAnswersReachTheScriptAsTheyAre)
{
    pravix::Ref<TessalyAnalyticsHandler> handler = TessalyAnalyticsHandler::Create();
    ASSERT_EQ(handler->m_Ptr, reinterpret_cast<intptr_t>(&m_Manager->GetAnalytics()));
    EXPECT_EQ(handler->SendCustomEvent(pravix::Str("opened")), AnalyticsResult::Accepted);
    EXPECT_EQ(handler->SendCustomEvent(pravix::Str(std::string(101, 'n').c_str())), AnalyticsResult::TooLarge);
    pravix::Ref<CustomEventData> data = CustomEventData::Create(pravix::Str("crowded"));
    for (int32_t i = 0; i < 11; i++)
        data->Add(pravix::Str(("key" + std::to_string(i)).c_str()), i);
    EXPECT_EQ(handler->SendCustomEvent(data.Get()), AnalyticsResult::TooManyParameters);
    data->Dispose();

    // The handler's reference keeps the service past its manager; the last release destroys it.
    DestroyManager();
    EXPECT_EQ(handler->SendCustomEvent(pravix::Str("closed")), AnalyticsResult::Accepted);
    handler->Dispose();
    EXPECT_EQ(handler->m_Ptr, 0);
    EXPECT_EQ(handler->SendCustomEvent(pravix::Str("gone")), AnalyticsResult::NoService);
}
} // namespace

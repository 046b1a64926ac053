#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/InternalCalls.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/Analytics.h"

namespace AnalyticsTestTypes
{
enum class Weather : int32_t
{
    Calm = 0,
    Storm = 1,
};
} // namespace AnalyticsTestTypes
PRAVIX_ENUM(AnalyticsTestTypes::Weather)

PRAVIX_DEFINE_ENUM(AnalyticsTestTypes::Weather, "Tests.dll", "Tests", "Weather")
{
    c.Literal("Calm", AnalyticsTestTypes::Weather::Calm);
    c.Literal("Storm", AnalyticsTestTypes::Weather::Storm);
}

namespace
{
using namespace TessalyEngine::Analytics;

// The analytics service's side, as far as the managed layer sees it: what reached it, in order.
std::vector<std::string> g_Calls;
bool g_ServicePresent = true;
int32_t g_SendResult = 0;

std::string Text(pravix::String* s)
{
    return s == nullptr ? "<null>" : s->ToUTF8();
}

template <class T> std::string Number(T value)
{
    if constexpr (std::is_floating_point_v<T>)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%.17g", value);
        return text;
    }
    else
        return std::to_string(value);
}

template <class T> bool Record(pravix::Object*, pravix::String* key, T value, const char* kind)
{
    g_Calls.push_back(std::string(kind) + " " + Text(key) + "=" + Number(value));
    return true;
}

void RegisterService()
{
    using pravix::Object;
    using pravix::String;
    pravix::RegisterInternalCall("TessalyEngine.Analytics.CustomEventData::InternalCreate",
                                 reinterpret_cast<const void*>(+[](Object* self, String* name)
                                                               {
                                                                   static_cast<CustomEventData*>(self)->m_Ptr = 1;
                                                                   g_Calls.push_back("Create " + Text(name));
                                                               }));
    pravix::RegisterInternalCall("TessalyEngine.Analytics.CustomEventData::InternalDestroy",
                                 reinterpret_cast<const void*>(+[](Object* self)
                                                               {
                                                                   auto* data = static_cast<CustomEventData*>(self);
                                                                   if (data->m_Ptr != 0)
                                                                       g_Calls.push_back("Destroy");
                                                                   data->m_Ptr = 0;
                                                               }));
    pravix::RegisterInternalCall("TessalyEngine.Analytics.CustomEventData::AddString",
                                 reinterpret_cast<const void*>(+[](Object*, String* key, String* value)
                                                               {
                                                                   g_Calls.push_back("AddString " + Text(key) + "=" +
                                                                                     Text(value));
                                                                   return true;
                                                               }));
#define TESSALY_RECORDING_ADD(Kind, Type)                                                                              \
    pravix::RegisterInternalCall("TessalyEngine.Analytics.CustomEventData::" #Kind,                                    \
                                 reinterpret_cast<const void*>(+[](Object* self, String* key, Type value)              \
                                                               { return Record(self, key, value, #Kind); }));
    TESSALY_RECORDING_ADD(AddBool, bool)
    TESSALY_RECORDING_ADD(AddChar, char16_t)
    TESSALY_RECORDING_ADD(AddByte, uint8_t)
    TESSALY_RECORDING_ADD(AddSByte, int8_t)
    TESSALY_RECORDING_ADD(AddInt16, int16_t)
    TESSALY_RECORDING_ADD(AddUInt16, uint16_t)
    TESSALY_RECORDING_ADD(AddInt32, int32_t)
    TESSALY_RECORDING_ADD(AddUInt32, uint32_t)
    TESSALY_RECORDING_ADD(AddInt64, int64_t)
    TESSALY_RECORDING_ADD(AddUInt64, uint64_t)
    TESSALY_RECORDING_ADD(AddDouble, double)
#undef TESSALY_RECORDING_ADD
    pravix::RegisterInternalCall("TessalyEngine.Analytics.TessalyAnalyticsHandler::InternalCreate",
                                 reinterpret_cast<const void*>(+[](Object* self) {
                                     static_cast<TessalyAnalyticsHandler*>(self)->m_Ptr = g_ServicePresent ? 1 : 0;
                                 }));
    pravix::RegisterInternalCall("TessalyEngine.Analytics.TessalyAnalyticsHandler::SendCustomEventName",
                                 reinterpret_cast<const void*>(+[](Object*, String* name)
                                                               {
                                                                   g_Calls.push_back("SendName " + Text(name));
                                                                   return g_SendResult;
                                                               }));
    pravix::RegisterInternalCall("TessalyEngine.Analytics.TessalyAnalyticsHandler::SendCustomEvent",
                                 reinterpret_cast<const void*>(+[](Object*, Object*)
                                                               {
                                                                   g_Calls.push_back("Send");
                                                                   return g_SendResult;
                                                               }));
}

class AnalyticsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterService();
        g_Calls.clear();
        g_ServicePresent = true;
        g_SendResult = 0;
        AnalyticsFacade::s_Handler = nullptr;
    }
    void TearDown() override { AnalyticsFacade::s_Handler = nullptr; }
};

TEST_F(AnalyticsTest, EveryValueGoesToTheAddOfItsExactType)
{
    struct Case
    {
        pravix::Object* value;
        std::string call;
    };
    const Case cases[] = {
        {nullptr, "AddString p=null"},
        {pravix::Str("text"), "AddString p=text"},
        {pravix::BoxValue<uint32_t>(4000000000u), "AddUInt32 p=4000000000"},
        {pravix::BoxValue<int16_t>(-7), "AddInt16 p=-7"},
        {pravix::BoxValue<uint16_t>(7), "AddUInt16 p=7"},
        {pravix::BoxValue<char16_t>(u'A'), "AddChar p=65"},
        {pravix::BoxValue<int8_t>(-1), "AddSByte p=-1"},
        {pravix::BoxValue<uint8_t>(200), "AddByte p=200"},
        {pravix::BoxValue<int64_t>(-5), "AddInt64 p=-5"},
        {pravix::BoxValue<uint64_t>(5), "AddUInt64 p=5"},
        {pravix::BoxValue<bool>(true), "AddBool p=1"},
        // Single precision goes through its decimal form: exactly the double 0.1.
        {pravix::BoxValue<float>(0.1f), "AddDouble p=0.10000000000000001"},
        // A float that needs eight digits keeps them all.
        {pravix::BoxValue<float>(4.0f / 3.0f), "AddDouble p=1.3333333999999999"},
        {pravix::BoxValue<double>(0.25), "AddDouble p=0.25"},
        {pravix::BoxValue(AnalyticsTestTypes::Weather::Storm), "AddString p=Storm"},
    };
    for (const Case& c : cases)
    {
        g_Calls.clear();
        pravix::Ref<EventParameters> parameters = pravix::New<EventParameters>();
        parameters->Add(pravix::Str("p"), c.value);
        EXPECT_EQ(AnalyticsResult::Accepted, AnalyticsFacade::SendCustomEvent(pravix::Str("e"), parameters.Get()));
        EXPECT_EQ((std::vector<std::string>{"Create e", c.call, "Send"}), g_Calls) << c.call;
    }
}

TEST_F(AnalyticsTest, WithoutParametersOnlyTheNameIsSentAndTheResultComesBack)
{
    g_SendResult = 2;
    EXPECT_EQ(AnalyticsResult::Disabled, AnalyticsFacade::SendCustomEvent(pravix::Str("a"), nullptr));
    EXPECT_EQ(AnalyticsResult::Disabled, AnalyticsFacade::SendCustomEvent(pravix::Str("b"), nullptr));
    EXPECT_EQ((std::vector<std::string>{"SendName a", "SendName b"}), g_Calls);

    // No service: nothing is sent; an empty name is refused first.
    AnalyticsFacade::s_Handler = nullptr;
    g_ServicePresent = false;
    g_Calls.clear();
    EXPECT_EQ(AnalyticsResult::NoService, AnalyticsFacade::SendCustomEvent(pravix::Str("a"), nullptr));
    EXPECT_THROW(AnalyticsFacade::SendCustomEvent(pravix::Str(""), nullptr), pravix::ArgumentException*);
    EXPECT_THROW(AnalyticsFacade::SendCustomEvent(nullptr, nullptr), pravix::ArgumentException*);
    EXPECT_TRUE(g_Calls.empty());
}

TEST_F(AnalyticsTest, AListValueIsRefusedByItsTypeAndNothingIsSent)
{
    pravix::Ref<EventParameters> parameters = pravix::New<EventParameters>();
    parameters->Add(pravix::Str("list"), pravix::New<pravix::List<pravix::Ref<pravix::Object>>>().Get());
    std::string message;
    try
    {
        AnalyticsFacade::SendCustomEvent(pravix::Str("e"), parameters.Get());
    }
    catch (pravix::ArgumentException* error)
    {
        message = error->GetMessage()->ToUTF8();
    }
    EXPECT_NE(std::string::npos, message.find("List")) << message;
    EXPECT_EQ(std::vector<std::string>{"Create e"}, g_Calls);
}

TEST_F(AnalyticsTest, DisposeThenTheFinaliserDestroysTheNativeEventOnce)
{
    pravix::Ref<CustomEventData> data = CustomEventData::Create(pravix::Str("e"));
    data->Dispose();
    data->Finalize();
    EXPECT_EQ((std::vector<std::string>{"Create e", "Destroy"}), g_Calls);
}
} // namespace

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "Classes/Services/NotificationInternalCalls.h"
#include "Classes/Services/NotificationStore.h"
#include "Classes/Services/tests/FakeEngineServices.h"
#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "managed/engine/LocalNotification.h"

namespace
{
using CommonDictionary = pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<pravix::Object>>;
using CommonList = pravix::List<pravix::Ref<pravix::Object>>;
using ios::PropertyValue;

template <class F> F Call(const char* name)
{
    const void* function = ResolveInternalCall(name);
    EXPECT_NE(nullptr, function) << name;
    return reinterpret_cast<F>(function);
}

using Getter = ManagedObjectPtr (*)(ManagedObjectPtr);
using Setter = void (*)(ManagedObjectPtr, ManagedObjectPtr);
using IntGetter = int32_t (*)(ManagedObjectPtr);
using IntSetter = void (*)(ManagedObjectPtr, int32_t);
using Lifetime = void (*)(ManagedObjectPtr);

std::string Text(ManagedObjectPtr string)
{
    return string == nullptr ? "<null>" : static_cast<pravix::String*>(string)->ToUTF8();
}

class NotificationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterNotificationInternalCalls();
        local = pravix::New<TessalyEngine::iOS::LocalNotification>().Get();
        Call<Lifetime>("TessalyEngine.iOS.LocalNotification::InitWrapper")(local);
    }
    void TearDown() override { Call<Lifetime>("TessalyEngine.iOS.LocalNotification::Destroy")(local); }

    fakeservices::ScopedEngineAssembly assembly;
    ManagedObjectPtr local = nullptr;
};

TEST_F(NotificationTest, LocalNotificationPropertiesRoundTrip)
{
    const char* texts[] = {"alertBody", "alertAction", "alertLaunchImage", "soundName"};
    for (const char* property : texts)
    {
        const std::string getter = std::string("TessalyEngine.iOS.LocalNotification::get_") + property;
        const std::string setter = std::string("TessalyEngine.iOS.LocalNotification::set_") + property;
        EXPECT_EQ(nullptr, Call<Getter>(getter.c_str())(local)) << property;
        Call<Setter>(setter.c_str())(local, pravix::Str(property));
        EXPECT_EQ(property, Text(Call<Getter>(getter.c_str())(local)));
        Call<Setter>(setter.c_str())(local, nullptr);
        EXPECT_EQ(nullptr, Call<Getter>(getter.c_str())(local)) << property;
    }

    using DateSetter = void (*)(ManagedObjectPtr, double);
    Call<DateSetter>("TessalyEngine.iOS.LocalNotification::SetFireDate")(local, 0.0);
    EXPECT_EQ(0.0, Call<double (*)(ManagedObjectPtr)>("TessalyEngine.iOS.LocalNotification::GetFireDate")(local));

    Call<IntSetter>("TessalyEngine.iOS.LocalNotification::set_applicationIconBadgeNumber")(local, 7);
    EXPECT_EQ(7, Call<IntGetter>("TessalyEngine.iOS.LocalNotification::get_applicationIconBadgeNumber")(local));
    EXPECT_TRUE(Call<bool (*)(ManagedObjectPtr)>("TessalyEngine.iOS.LocalNotification::get_hasAction")(local));

    Call<Setter>("TessalyEngine.iOS.LocalNotification::set_timeZone")(local, pravix::Str("UTC"));
    EXPECT_EQ("UTC", Text(Call<Getter>("TessalyEngine.iOS.LocalNotification::get_timeZone")(local)));
    Call<Setter>("TessalyEngine.iOS.LocalNotification::set_timeZone")(local, pravix::Str("../../etc/passwd"));
    EXPECT_EQ(nullptr, Call<Getter>("TessalyEngine.iOS.LocalNotification::get_timeZone")(local));

    EXPECT_EQ("UILocalNotificationDefaultSoundName",
              Text(Call<ManagedObjectPtr (*)()>("TessalyEngine.iOS.LocalNotification::get_defaultSoundName")()));
}

TEST_F(NotificationTest, ARepeatCalendarOutsideTheTableLeavesTheCalendarAsItWas)
{
    auto get = Call<IntGetter>("TessalyEngine.iOS.LocalNotification::get_repeatCalendar");
    auto set = Call<IntSetter>("TessalyEngine.iOS.LocalNotification::set_repeatCalendar");
    EXPECT_EQ(0, get(local));
    set(local, 3);
    EXPECT_EQ(3, get(local));
    for (int32_t outside : {11, 12, -1})
    {
        set(local, outside);
        EXPECT_EQ(3, get(local)) << outside;
    }
    set(local, 10);
    EXPECT_EQ(10, get(local));
}

TEST_F(NotificationTest, UserInfoConvertsBothWaysAndRefusesOtherTypes)
{
    auto get = Call<Getter>("TessalyEngine.iOS.LocalNotification::get_userInfo");
    auto set = Call<Setter>("TessalyEngine.iOS.LocalNotification::set_userInfo");
    auto* empty = dynamic_cast<CommonDictionary*>(get(local));
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(0, empty->Count());

    pravix::Ref<CommonDictionary> info = pravix::New<CommonDictionary>();
    info->Add(pravix::Str("level"), pravix::BoxValue(int32_t(3)));
    info->Add(pravix::Str("name"), pravix::Str("north"));
    pravix::Ref<CommonList> bytes = pravix::New<CommonList>();
    for (uint8_t b : {1, 2, 3})
        bytes->Add(pravix::BoxValue(b));
    info->Add(pravix::Str("bytes"), bytes);
    info->Add(pravix::Str("none"), pravix::New<CommonList>());
    set(local, info.Get());

    auto* back = dynamic_cast<CommonDictionary*>(get(local));
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(4, back->Count());
    pravix::Ref<pravix::Object> value;
    ASSERT_TRUE(back->TryGetValue(pravix::Str("level"), value));
    EXPECT_EQ(3, pravix::Unbox<int32_t>(value.Get()));
    ASSERT_TRUE(back->TryGetValue(pravix::Str("name"), value));
    EXPECT_EQ("north", Text(value.Get()));
    // Three bytes travel as data and come back as three boxed bytes.
    ASSERT_TRUE(back->TryGetValue(pravix::Str("bytes"), value));
    auto* list = dynamic_cast<CommonList*>(value.Get());
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(3, list->Count());
    EXPECT_EQ(3, pravix::Unbox<uint8_t>((*list)[2].Get()));
    ASSERT_TRUE(back->TryGetValue(pravix::Str("none"), value));
    EXPECT_EQ(0, dynamic_cast<CommonList*>(value.Get())->Count());

    info->Add(pravix::Str("callback"), Tests::Callback::Named("not a property"));
    std::string message;
    try
    {
        set(local, info.Get());
    }
    catch (pravix::Exception* exception)
    {
        message = exception->GetMessage()->ToUTF8();
    }
    EXPECT_EQ("Invalid key/value type.", message);
}

TEST_F(NotificationTest, RemotePayloadsFillTheRecordAndTheRestIsUserInfo)
{
    struct Case
    {
        const char* name;
        PropertyValue payload;
        std::string alertBody;
        int32_t hasAction;
        int32_t badge;
        std::string sound;
        bool userInfo;
    };
    const PropertyValue plainAlert =
        PropertyValue::Dictionary({{"aps", PropertyValue::Dictionary({{"alert", PropertyValue::String("Hi")}})}});
    const PropertyValue full = PropertyValue::Dictionary(
        {{"aps",
          PropertyValue::Dictionary({{"alert", PropertyValue::Dictionary({{"body", PropertyValue::String("Body")},
                                                                          {"show-view", PropertyValue::Bool(false)}})},
                                     {"badge", PropertyValue::Int(5)},
                                     {"sound", PropertyValue::String("ping.caf")}})},
         {"level", PropertyValue::String("7")}});
    const Case cases[] = {
        {"plain alert", plainAlert, "Hi", 1, 0, "", false},
        {"full", full, "Body", 0, 5, "ping.caf", true},
    };
    for (const Case& c : cases)
    {
        const RemoteNotificationRecord record = ParseRemoteNotification(c.payload);
        EXPECT_EQ(c.alertBody, record.alertBody) << c.name;
        EXPECT_EQ(c.hasAction, record.hasAction) << c.name;
        EXPECT_EQ(c.badge, record.applicationIconBadgeNumber) << c.name;
        EXPECT_EQ(c.sound, record.soundName) << c.name;
        EXPECT_EQ(c.userInfo, record.userInfo.has_value()) << c.name;

        ManagedObjectPtr remote = pravix::New<TessalyEngine::iOS::RemoteNotification>().Get();
        AttachRemoteNotificationRecord(remote, record);
        EXPECT_EQ(c.alertBody, Text(Call<Getter>("TessalyEngine.iOS.RemoteNotification::get_alertBody")(remote)));
        EXPECT_EQ(c.badge,
                  Call<IntGetter>("TessalyEngine.iOS.RemoteNotification::get_applicationIconBadgeNumber")(remote));
        auto* info =
            dynamic_cast<CommonDictionary*>(Call<Getter>("TessalyEngine.iOS.RemoteNotification::get_userInfo")(remote));
        ASSERT_NE(nullptr, info);
        EXPECT_EQ(c.userInfo ? 1 : 0, info->Count()) << c.name;
        Call<Lifetime>("TessalyEngine.iOS.RemoteNotification::Destroy")(remote);
        EXPECT_EQ(nullptr, Call<Getter>("TessalyEngine.iOS.RemoteNotification::get_alertBody")(remote));
    }
}

// Through the managed wrapper: fire dates count seconds from 2001-01-01 UTC, whatever the device's zone.
TEST(ManagedLocalNotification, FireDatesAreSecondsFromTheReferenceDateInEveryTimeZone)
{
    fakeservices::ScopedEngineAssembly assembly;
    RegisterNotificationInternalCalls();
    const char* saved = std::getenv("TZ");
    const std::string previous = saved != nullptr ? saved : "";
    for (const char* zone : {"UTC", "Asia/Tokyo", "America/Los_Angeles"})
    {
        setenv("TZ", zone, 1);
        tzset();
        pravix::Ref<TessalyEngine::iOS::LocalNotification> local = pravix::New<TessalyEngine::iOS::LocalNotification>();
        EXPECT_EQ(TessalyEngine::iOS::LocalNotification::s_ReferenceDateTicks, local->GetFireDate().ticks) << zone;
        const pravix::DateTime minute{TessalyEngine::iOS::LocalNotification::s_ReferenceDateTicks +
                                      pravix::DateTime::kTicksPerMinute};
        local->SetFireDate(minute);
        EXPECT_EQ(60.0,
                  Call<double (*)(ManagedObjectPtr)>("TessalyEngine.iOS.LocalNotification::GetFireDate")(local.Get()))
            << zone;
        EXPECT_EQ("2001-01-01 00:01:00", local->GetFireDate().ToString(pravix::Str("yyyy-MM-dd HH:mm:ss"))->ToUTF8())
            << zone;

        local->SetTimeZone(pravix::Str("UTC"));
        local->SetTimeZone(nullptr);
        EXPECT_EQ(nullptr, local->GetTimeZone());
        local->Finalize();
        EXPECT_EQ(0, local->m_NativeRecord);
    }
    if (saved != nullptr)
        setenv("TZ", previous.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(ManagedLocalNotification, UserInfoRoundTripsThroughTheWrapper)
{
    fakeservices::ScopedEngineAssembly assembly;
    RegisterNotificationInternalCalls();
    pravix::Ref<TessalyEngine::iOS::LocalNotification> local = pravix::New<TessalyEngine::iOS::LocalNotification>();
    pravix::Ref<CommonDictionary> info = pravix::New<CommonDictionary>();
    info->Add(pravix::Str("name"), pravix::Str("north"));
    local->SetUserInfo(info.Get());
    auto* back = dynamic_cast<CommonDictionary*>(local->GetUserInfo());
    ASSERT_NE(nullptr, back);
    pravix::Ref<pravix::Object> value;
    ASSERT_TRUE(back->TryGetValue(pravix::Str("name"), value));
    EXPECT_EQ("north", Text(value.Get()));
    local->Finalize();
}

TEST(NotificationStore, KeepsWhatTheDelegateHandsOverInArrivalOrder)
{
    ios::LocalNotification first;
    first.alertBody = "first";
    EngineAddLocalNotification(first);
    EngineAddRemoteNotification(
        PropertyValue::Dictionary({{"aps", PropertyValue::Dictionary({{"alert", PropertyValue::String("r")}})}}));
    EngineSetDeviceToken({0xab, 0xcd});
    EngineSetRemoteNotificationError(nullptr);

    ASSERT_FALSE(ReceivedLocalNotifications().empty());
    EXPECT_EQ("first", ReceivedLocalNotifications().back().alertBody.value_or(""));
    ASSERT_FALSE(ReceivedRemoteNotifications().empty());
    EXPECT_EQ("r", ReceivedRemoteNotifications().back().alertBody);
    EXPECT_EQ((std::vector<uint8_t>{0xab, 0xcd}), RemoteNotificationDeviceToken());
    EXPECT_EQ("unknown error", RemoteNotificationError());
}
} // namespace

#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Collections.h"
#include "Platform/Pravix/String.h"

// Wrappers of the shell's notification objects. Each owns its native wrapper until it is finalised.
namespace TessalyEngine::iOS
{
class LocalNotification : public pravix::Object
{
    PRAVIX_OBJECT(LocalNotification, pravix::Object)
public:
    // 2001-01-01 00:00:00 in universal time, the system's reference date.
    static constexpr int64_t s_ReferenceDateTicks = 631139040000000000;

    LocalNotification() = default;
    void Finalize() override;

    // Dates carry no time-zone kind here: a fire date is taken as universal time.
    pravix::DateTime GetFireDate();
    void SetFireDate(pravix::DateTime date);
    pravix::String* GetTimeZone();
    void SetTimeZone(pravix::String* zone);
    int32_t GetRepeatInterval();
    void SetRepeatInterval(int32_t unit);
    int32_t GetRepeatCalendar();
    void SetRepeatCalendar(int32_t calendar);
    pravix::String* GetAlertBody();
    void SetAlertBody(pravix::String* text);
    pravix::String* GetAlertAction();
    void SetAlertAction(pravix::String* text);
    pravix::String* GetAlertLaunchImage();
    void SetAlertLaunchImage(pravix::String* text);
    bool GetHasAction();
    void SetHasAction(bool value);
    int32_t GetApplicationIconBadgeNumber();
    void SetApplicationIconBadgeNumber(int32_t value);
    pravix::String* GetSoundName();
    void SetSoundName(pravix::String* name);
    static pravix::String* GetDefaultSoundName();
    pravix::Object* GetUserInfo();
    void SetUserInfo(pravix::Object* dictionary);

    PRAVIX_FIELD(m_NativeRecord, pravix::kFieldPrivate, intptr_t) = 0;

private:
    // The native wrapper is made on first use: the shell finds it through this object's class, which the
    // runtime sets only once construction is over.
    LocalNotification* Native();
};

class RemoteNotification : public pravix::Object
{
    PRAVIX_OBJECT(RemoteNotification, pravix::Object)
public:
    RemoteNotification() = default;
    void Finalize() override;

    pravix::String* GetAlertBody();
    bool GetHasAction();
    int32_t GetApplicationIconBadgeNumber();
    pravix::String* GetSoundName();
    pravix::Object* GetUserInfo();

    PRAVIX_FIELD(m_NativeRecord, pravix::kFieldPrivate, intptr_t) = 0;
};
} // namespace TessalyEngine::iOS

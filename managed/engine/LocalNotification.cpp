#include "managed/engine/LocalNotification.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/ServiceCalls.h"

ENGINE_CLASS_NAMED(TessalyEngine::iOS::LocalNotification, pravix::Object, "TessalyEngine.iOS", "LocalNotification") {}

ENGINE_CLASS_NAMED(TessalyEngine::iOS::RemoteNotification, pravix::Object, "TessalyEngine.iOS", "RemoteNotification") {}

namespace TessalyEngine::iOS
{
namespace calls = TessalyEngine::InternalCalls;

LocalNotification* LocalNotification::Native()
{
    if (m_NativeRecord == 0)
        calls::LocalNotificationInitWrapper(this);
    return this;
}

void LocalNotification::Finalize()
{
    if (m_NativeRecord != 0)
        calls::LocalNotificationDestroy(this);
}

pravix::DateTime LocalNotification::GetFireDate()
{
    const double seconds = calls::LocalNotificationGetFireDate(Native());
    return pravix::DateTime{s_ReferenceDateTicks + static_cast<int64_t>(seconds * pravix::DateTime::kTicksPerSecond)};
}

void LocalNotification::SetFireDate(pravix::DateTime date)
{
    calls::LocalNotificationSetFireDate(Native(), static_cast<double>(date.ticks - s_ReferenceDateTicks) /
                                                      pravix::DateTime::kTicksPerSecond);
}

pravix::String* LocalNotification::GetTimeZone()
{
    return static_cast<pravix::String*>(calls::LocalNotificationGetTimeZone(Native()));
}

void LocalNotification::SetTimeZone(pravix::String* zone)
{
    calls::LocalNotificationSetTimeZone(Native(), zone);
}

int32_t LocalNotification::GetRepeatInterval()
{
    return calls::LocalNotificationGetRepeatInterval(Native());
}

void LocalNotification::SetRepeatInterval(int32_t unit)
{
    calls::LocalNotificationSetRepeatInterval(Native(), unit);
}

int32_t LocalNotification::GetRepeatCalendar()
{
    return calls::LocalNotificationGetRepeatCalendar(Native());
}

void LocalNotification::SetRepeatCalendar(int32_t calendar)
{
    calls::LocalNotificationSetRepeatCalendar(Native(), calendar);
}

pravix::String* LocalNotification::GetAlertBody()
{
    return static_cast<pravix::String*>(calls::LocalNotificationGetAlertBody(Native()));
}

void LocalNotification::SetAlertBody(pravix::String* text)
{
    calls::LocalNotificationSetAlertBody(Native(), text);
}

pravix::String* LocalNotification::GetAlertAction()
{
    return static_cast<pravix::String*>(calls::LocalNotificationGetAlertAction(Native()));
}

void LocalNotification::SetAlertAction(pravix::String* text)
{
    calls::LocalNotificationSetAlertAction(Native(), text);
}

pravix::String* LocalNotification::GetAlertLaunchImage()
{
    return static_cast<pravix::String*>(calls::LocalNotificationGetAlertLaunchImage(Native()));
}

void LocalNotification::SetAlertLaunchImage(pravix::String* text)
{
    calls::LocalNotificationSetAlertLaunchImage(Native(), text);
}

bool LocalNotification::GetHasAction()
{
    return calls::LocalNotificationGetHasAction(Native());
}

void LocalNotification::SetHasAction(bool value)
{
    calls::LocalNotificationSetHasAction(Native(), value);
}

int32_t LocalNotification::GetApplicationIconBadgeNumber()
{
    return calls::LocalNotificationGetBadge(Native());
}

void LocalNotification::SetApplicationIconBadgeNumber(int32_t value)
{
    calls::LocalNotificationSetBadge(Native(), value);
}

pravix::String* LocalNotification::GetSoundName()
{
    return static_cast<pravix::String*>(calls::LocalNotificationGetSoundName(Native()));
}

void LocalNotification::SetSoundName(pravix::String* name)
{
    calls::LocalNotificationSetSoundName(Native(), name);
}

pravix::String* LocalNotification::GetDefaultSoundName()
{
    return static_cast<pravix::String*>(calls::LocalNotificationGetDefaultSoundName());
}

pravix::Object* LocalNotification::GetUserInfo()
{
    return calls::LocalNotificationGetUserInfo(Native());
}

void LocalNotification::SetUserInfo(pravix::Object* dictionary)
{
    calls::LocalNotificationSetUserInfo(Native(), dictionary);
}

void RemoteNotification::Finalize()
{
    if (m_NativeRecord != 0)
        calls::RemoteNotificationDestroy(this);
}

pravix::String* RemoteNotification::GetAlertBody()
{
    return static_cast<pravix::String*>(calls::RemoteNotificationGetAlertBody(this));
}

bool RemoteNotification::GetHasAction()
{
    return calls::RemoteNotificationGetHasAction(this);
}

int32_t RemoteNotification::GetApplicationIconBadgeNumber()
{
    return calls::RemoteNotificationGetBadge(this);
}

pravix::String* RemoteNotification::GetSoundName()
{
    return static_cast<pravix::String*>(calls::RemoteNotificationGetSoundName(this));
}

pravix::Object* RemoteNotification::GetUserInfo()
{
    return calls::RemoteNotificationGetUserInfo(this);
}
} // namespace TessalyEngine::iOS

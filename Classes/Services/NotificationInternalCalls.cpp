#include "Classes/Services/NotificationInternalCalls.h"

#include <cstring>
#include <optional>
#include <string>

#include "Classes/Services/ManagedPropertyValues.h"
#include "Classes/Services/NotificationStore.h"
#include "Platform/iOS/Services/LocalNotification.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Pravix/ManagedStringConversion.h"

const char* const kNotificationWrapperField = "notificationWrapper";

namespace
{
// Owned by its managed object.
struct LocalNotificationWrapper
{
    std::optional<ios::LocalNotification> notification;
};

void* NativeOf(ManagedObjectPtr self)
{
    ManagedFieldHandle field =
        ManagedClassGetFieldByName(ManagedObjectGetClass(ManagedCheckNotNull(self)), kNotificationWrapperField);
    if (field == nullptr)
        return nullptr;
    void* native = nullptr;
    std::memcpy(&native, reinterpret_cast<const char*>(self) + ManagedFieldGetOffset(field), sizeof(native));
    return native;
}

void SetNativeOf(ManagedObjectPtr self, void* native)
{
    ManagedFieldHandle field =
        ManagedClassGetFieldByName(ManagedObjectGetClass(ManagedCheckNotNull(self)), kNotificationWrapperField);
    if (field != nullptr)
        std::memcpy(reinterpret_cast<char*>(self) + ManagedFieldGetOffset(field), &native, sizeof(native));
}

ios::LocalNotification* Local(ManagedObjectPtr self)
{
    auto* wrapper = static_cast<LocalNotificationWrapper*>(NativeOf(self));
    return wrapper != nullptr && wrapper->notification ? &*wrapper->notification : nullptr;
}

RemoteNotificationRecord* Remote(ManagedObjectPtr self)
{
    return static_cast<RemoteNotificationRecord*>(NativeOf(self));
}

ManagedObjectPtr StringOrNull(const std::optional<std::string>& text)
{
    return text ? ManagedStringNew(text->c_str()) : nullptr;
}

std::optional<std::string> TextOrNone(ManagedObjectPtr string)
{
    if (string == nullptr)
        return std::nullopt;
    return std::string(ManagedStringToUTF8(string).c_str());
}

void LocalInitWrapper(ManagedObjectPtr self)
{
    auto* wrapper = new LocalNotificationWrapper;
    wrapper->notification.emplace();
    SetNativeOf(self, wrapper);
}

void LocalDestroy(ManagedObjectPtr self)
{
    delete static_cast<LocalNotificationWrapper*>(NativeOf(self));
    SetNativeOf(self, nullptr);
}

double LocalGetFireDate(ManagedObjectPtr self)
{
    const ios::LocalNotification* n = Local(self);
    return n != nullptr && n->fireDate ? *n->fireDate : 0.0;
}

void LocalSetFireDate(ManagedObjectPtr self, double seconds)
{
    if (ios::LocalNotification* n = Local(self))
        n->fireDate = seconds;
}

ManagedObjectPtr LocalGetTimeZone(ManagedObjectPtr self)
{
    const ios::LocalNotification* n = Local(self);
    return n != nullptr ? StringOrNull(n->timeZone) : nullptr;
}

void LocalSetTimeZone(ManagedObjectPtr self, ManagedObjectPtr name)
{
    ios::LocalNotification* n = Local(self);
    if (n == nullptr)
        return;
    const std::optional<std::string> text = TextOrNone(name);
    // An unknown name makes no time zone.
    n->timeZone = text && ios::IsKnownTimeZoneName(*text) ? text : std::nullopt;
}

int32_t LocalGetRepeatInterval(ManagedObjectPtr self)
{
    const ios::LocalNotification* n = Local(self);
    return n != nullptr ? n->repeatInterval : 0;
}

void LocalSetRepeatInterval(ManagedObjectPtr self, int32_t interval)
{
    if (ios::LocalNotification* n = Local(self))
        n->repeatInterval = interval;
}

int32_t LocalGetRepeatCalendar(ManagedObjectPtr self)
{
    const ios::LocalNotification* n = Local(self);
    const std::string identifier =
        n != nullptr && n->repeatCalendar ? *n->repeatCalendar : ios::CurrentCalendarIdentifier();
    const std::vector<std::string>& table = NotificationCalendarTable();
    for (size_t i = 0; i < table.size(); i++)
    {
        if (table[i] == identifier)
            return static_cast<int32_t>(i);
    }
    return 0;
}

void LocalSetRepeatCalendar(ManagedObjectPtr self, int32_t number)
{
    ios::LocalNotification* n = Local(self);
    const std::vector<std::string>& table = NotificationCalendarTable();
    // A negative number indexes no calendar either.
    if (n != nullptr && number >= 0 && static_cast<size_t>(number) < table.size())
        n->repeatCalendar = table[static_cast<size_t>(number)];
}

template <std::optional<std::string> ios::LocalNotification::*Member>
ManagedObjectPtr LocalGetText(ManagedObjectPtr self)
{
    const ios::LocalNotification* n = Local(self);
    return n != nullptr ? StringOrNull(n->*Member) : nullptr;
}

template <std::optional<std::string> ios::LocalNotification::*Member>
void LocalSetText(ManagedObjectPtr self, ManagedObjectPtr text)
{
    if (ios::LocalNotification* n = Local(self))
        n->*Member = TextOrNone(text);
}

bool LocalGetHasAction(ManagedObjectPtr self)
{
    const ios::LocalNotification* n = Local(self);
    return n != nullptr && n->hasAction;
}

void LocalSetHasAction(ManagedObjectPtr self, bool hasAction)
{
    if (ios::LocalNotification* n = Local(self))
        n->hasAction = hasAction;
}

int32_t LocalGetBadge(ManagedObjectPtr self)
{
    const ios::LocalNotification* n = Local(self);
    return n != nullptr ? n->applicationIconBadgeNumber : 0;
}

void LocalSetBadge(ManagedObjectPtr self, int32_t badge)
{
    if (ios::LocalNotification* n = Local(self))
        n->applicationIconBadgeNumber = badge;
}

ManagedObjectPtr LocalGetDefaultSoundName()
{
    return ManagedStringNew(ios::kLocalNotificationDefaultSoundName);
}

ManagedObjectPtr LocalGetUserInfo(ManagedObjectPtr self)
{
    const ios::LocalNotification* n = Local(self);
    if (n == nullptr)
        return nullptr;
    return ManagedValueFromObject(n->userInfo ? *n->userInfo : ios::PropertyValue::Dictionary());
}

void LocalSetUserInfo(ManagedObjectPtr self, ManagedObjectPtr userInfo)
{
    ios::LocalNotification* n = Local(self);
    if (n == nullptr)
        return;
    std::optional<ios::PropertyValue> converted = ObjectFromManagedValue(userInfo);
    n->userInfo = converted && converted->Is(ios::PropertyValue::Kind::kDictionary) ? converted : std::nullopt;
}

ManagedObjectPtr RemoteGetAlertBody(ManagedObjectPtr self)
{
    const RemoteNotificationRecord* r = Remote(self);
    return r != nullptr ? ManagedStringNew(r->alertBody.c_str()) : nullptr;
}

bool RemoteGetHasAction(ManagedObjectPtr self)
{
    const RemoteNotificationRecord* r = Remote(self);
    return r != nullptr && r->hasAction != 0;
}

int32_t RemoteGetBadge(ManagedObjectPtr self)
{
    const RemoteNotificationRecord* r = Remote(self);
    return r != nullptr ? r->applicationIconBadgeNumber : 0;
}

ManagedObjectPtr RemoteGetSoundName(ManagedObjectPtr self)
{
    const RemoteNotificationRecord* r = Remote(self);
    return r != nullptr ? ManagedStringNew(r->soundName.c_str()) : nullptr;
}

ManagedObjectPtr RemoteGetUserInfo(ManagedObjectPtr self)
{
    const RemoteNotificationRecord* r = Remote(self);
    if (r == nullptr)
        return nullptr;
    return ManagedValueFromObject(r->userInfo ? *r->userInfo : ios::PropertyValue::Dictionary());
}

void RemoteDestroy(ManagedObjectPtr self)
{
    delete Remote(self);
    SetNativeOf(self, nullptr);
}
} // namespace

void AttachRemoteNotificationRecord(ManagedObjectPtr notification, const RemoteNotificationRecord& record)
{
    SetNativeOf(notification, new RemoteNotificationRecord(record));
}

void RegisterNotificationInternalCalls()
{
    using ios::LocalNotification;
    struct Entry
    {
        const char* name;
        const void* function;
    };
#define LOCAL_CALL(member, function)                                                                                   \
    Entry                                                                                                              \
    {                                                                                                                  \
        "TessalyEngine.iOS.LocalNotification::" member, reinterpret_cast<const void*>(&function)                       \
    }
#define REMOTE_CALL(member, function)                                                                                  \
    Entry                                                                                                              \
    {                                                                                                                  \
        "TessalyEngine.iOS.RemoteNotification::" member, reinterpret_cast<const void*>(&function)                      \
    }
    const Entry entries[] = {
        LOCAL_CALL("InitWrapper", LocalInitWrapper),
        LOCAL_CALL("Destroy", LocalDestroy),
        LOCAL_CALL("GetFireDate", LocalGetFireDate),
        LOCAL_CALL("SetFireDate", LocalSetFireDate),
        LOCAL_CALL("get_timeZone", LocalGetTimeZone),
        LOCAL_CALL("set_timeZone", LocalSetTimeZone),
        LOCAL_CALL("get_repeatInterval", LocalGetRepeatInterval),
        LOCAL_CALL("set_repeatInterval", LocalSetRepeatInterval),
        LOCAL_CALL("get_repeatCalendar", LocalGetRepeatCalendar),
        LOCAL_CALL("set_repeatCalendar", LocalSetRepeatCalendar),
        LOCAL_CALL("get_alertBody", LocalGetText<&LocalNotification::alertBody>),
        LOCAL_CALL("set_alertBody", LocalSetText<&LocalNotification::alertBody>),
        LOCAL_CALL("get_alertAction", LocalGetText<&LocalNotification::alertAction>),
        LOCAL_CALL("set_alertAction", LocalSetText<&LocalNotification::alertAction>),
        LOCAL_CALL("get_alertLaunchImage", LocalGetText<&LocalNotification::alertLaunchImage>),
        LOCAL_CALL("set_alertLaunchImage", LocalSetText<&LocalNotification::alertLaunchImage>),
        LOCAL_CALL("get_soundName", LocalGetText<&LocalNotification::soundName>),
        LOCAL_CALL("set_soundName", LocalSetText<&LocalNotification::soundName>),
        LOCAL_CALL("get_hasAction", LocalGetHasAction),
        LOCAL_CALL("set_hasAction", LocalSetHasAction),
        LOCAL_CALL("get_applicationIconBadgeNumber", LocalGetBadge),
        LOCAL_CALL("set_applicationIconBadgeNumber", LocalSetBadge),
        LOCAL_CALL("get_defaultSoundName", LocalGetDefaultSoundName),
        LOCAL_CALL("get_userInfo", LocalGetUserInfo),
        LOCAL_CALL("set_userInfo", LocalSetUserInfo),
        REMOTE_CALL("get_alertBody", RemoteGetAlertBody),
        REMOTE_CALL("get_hasAction", RemoteGetHasAction),
        REMOTE_CALL("get_applicationIconBadgeNumber", RemoteGetBadge),
        REMOTE_CALL("get_soundName", RemoteGetSoundName),
        REMOTE_CALL("get_userInfo", RemoteGetUserInfo),
        REMOTE_CALL("Destroy", RemoteDestroy),
    };
#undef LOCAL_CALL
#undef REMOTE_CALL
    for (const Entry& entry : entries)
        RegisterInternalCall(entry.name, entry.function);
}

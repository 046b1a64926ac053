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
#include "managed/engine/InternalCallEntry.h"
#include "managed/engine/ServiceInternalCallList.h"

const char* const kNotificationWrapperField = "m_NativeRecord";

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

void LocalNotificationInitWrapper(ManagedObjectPtr self)
{
    auto* wrapper = new LocalNotificationWrapper;
    wrapper->notification.emplace();
    SetNativeOf(self, wrapper);
}

void LocalNotificationDestroy(ManagedObjectPtr self)
{
    delete static_cast<LocalNotificationWrapper*>(NativeOf(self));
    SetNativeOf(self, nullptr);
}

double LocalNotificationGetFireDate(ManagedObjectPtr self)
{
    const ios::LocalNotification* n = Local(self);
    return n != nullptr && n->fireDate ? *n->fireDate : 0.0;
}

void LocalNotificationSetFireDate(ManagedObjectPtr self, double seconds)
{
    if (ios::LocalNotification* n = Local(self))
        n->fireDate = seconds;
}

ManagedObjectPtr LocalNotificationGetTimeZone(ManagedObjectPtr self)
{
    const ios::LocalNotification* n = Local(self);
    return n != nullptr ? StringOrNull(n->timeZone) : nullptr;
}

void LocalNotificationSetTimeZone(ManagedObjectPtr self, ManagedObjectPtr name)
{
    ios::LocalNotification* n = Local(self);
    if (n == nullptr)
        return;
    const std::optional<std::string> text = TextOrNone(name);
    // An unknown name makes no time zone.
    n->timeZone = text && ios::IsKnownTimeZoneName(*text) ? text : std::nullopt;
}

int32_t LocalNotificationGetRepeatInterval(ManagedObjectPtr self)
{
    const ios::LocalNotification* n = Local(self);
    return n != nullptr ? n->repeatInterval : 0;
}

void LocalNotificationSetRepeatInterval(ManagedObjectPtr self, int32_t interval)
{
    if (ios::LocalNotification* n = Local(self))
        n->repeatInterval = interval;
}

int32_t LocalNotificationGetRepeatCalendar(ManagedObjectPtr self)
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

void LocalNotificationSetRepeatCalendar(ManagedObjectPtr self, int32_t number)
{
    ios::LocalNotification* n = Local(self);
    const std::vector<std::string>& table = NotificationCalendarTable();
    // A negative number indexes no calendar either.
    if (n != nullptr && number >= 0 && static_cast<size_t>(number) < table.size())
        n->repeatCalendar = table[static_cast<size_t>(number)];
}

template <std::optional<std::string> ios::LocalNotification::*Member>
ManagedObjectPtr LocalNotificationGetText(ManagedObjectPtr self)
{
    const ios::LocalNotification* n = Local(self);
    return n != nullptr ? StringOrNull(n->*Member) : nullptr;
}

template <std::optional<std::string> ios::LocalNotification::*Member>
void LocalNotificationSetText(ManagedObjectPtr self, ManagedObjectPtr text)
{
    if (ios::LocalNotification* n = Local(self))
        n->*Member = TextOrNone(text);
}

#define NOTIFICATION_TEXT_PROPERTY(Name, member)                                                                       \
    ManagedObjectPtr LocalNotificationGet##Name(ManagedObjectPtr self)                                                 \
    {                                                                                                                  \
        return LocalNotificationGetText<&ios::LocalNotification::member>(self);                                        \
    }                                                                                                                  \
    void LocalNotificationSet##Name(ManagedObjectPtr self, ManagedObjectPtr text)                                      \
    {                                                                                                                  \
        LocalNotificationSetText<&ios::LocalNotification::member>(self, text);                                         \
    }
NOTIFICATION_TEXT_PROPERTY(AlertBody, alertBody)
NOTIFICATION_TEXT_PROPERTY(AlertAction, alertAction)
NOTIFICATION_TEXT_PROPERTY(AlertLaunchImage, alertLaunchImage)
NOTIFICATION_TEXT_PROPERTY(SoundName, soundName)
#undef NOTIFICATION_TEXT_PROPERTY

bool LocalNotificationGetHasAction(ManagedObjectPtr self)
{
    const ios::LocalNotification* n = Local(self);
    return n != nullptr && n->hasAction;
}

void LocalNotificationSetHasAction(ManagedObjectPtr self, bool hasAction)
{
    if (ios::LocalNotification* n = Local(self))
        n->hasAction = hasAction;
}

int32_t LocalNotificationGetBadge(ManagedObjectPtr self)
{
    const ios::LocalNotification* n = Local(self);
    return n != nullptr ? n->applicationIconBadgeNumber : 0;
}

void LocalNotificationSetBadge(ManagedObjectPtr self, int32_t badge)
{
    if (ios::LocalNotification* n = Local(self))
        n->applicationIconBadgeNumber = badge;
}

ManagedObjectPtr LocalNotificationGetDefaultSoundName()
{
    return ManagedStringNew(ios::kLocalNotificationDefaultSoundName);
}

ManagedObjectPtr LocalNotificationGetUserInfo(ManagedObjectPtr self)
{
    const ios::LocalNotification* n = Local(self);
    if (n == nullptr)
        return nullptr;
    return ManagedValueFromObject(n->userInfo ? *n->userInfo : ios::PropertyValue::Dictionary());
}

void LocalNotificationSetUserInfo(ManagedObjectPtr self, ManagedObjectPtr userInfo)
{
    ios::LocalNotification* n = Local(self);
    if (n == nullptr)
        return;
    std::optional<ios::PropertyValue> converted = ObjectFromManagedValue(userInfo);
    n->userInfo = converted && converted->Is(ios::PropertyValue::Kind::kDictionary) ? converted : std::nullopt;
}

ManagedObjectPtr RemoteNotificationGetAlertBody(ManagedObjectPtr self)
{
    const RemoteNotificationRecord* r = Remote(self);
    return r != nullptr ? ManagedStringNew(r->alertBody.c_str()) : nullptr;
}

bool RemoteNotificationGetHasAction(ManagedObjectPtr self)
{
    const RemoteNotificationRecord* r = Remote(self);
    return r != nullptr && r->hasAction != 0;
}

int32_t RemoteNotificationGetBadge(ManagedObjectPtr self)
{
    const RemoteNotificationRecord* r = Remote(self);
    return r != nullptr ? r->applicationIconBadgeNumber : 0;
}

ManagedObjectPtr RemoteNotificationGetSoundName(ManagedObjectPtr self)
{
    const RemoteNotificationRecord* r = Remote(self);
    return r != nullptr ? ManagedStringNew(r->soundName.c_str()) : nullptr;
}

ManagedObjectPtr RemoteNotificationGetUserInfo(ManagedObjectPtr self)
{
    const RemoteNotificationRecord* r = Remote(self);
    if (r == nullptr)
        return nullptr;
    return ManagedValueFromObject(r->userInfo ? *r->userInfo : ios::PropertyValue::Dictionary());
}

void RemoteNotificationDestroy(ManagedObjectPtr self)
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
    const TessalyEngine::InternalCallEntry entries[] = {TESSALY_LOCAL_NOTIFICATION_INTERNAL_CALLS(
        TESSALY_INTERNAL_CALL_ENTRY) TESSALY_REMOTE_NOTIFICATION_INTERNAL_CALLS(TESSALY_INTERNAL_CALL_ENTRY)};
    for (const TessalyEngine::InternalCallEntry& entry : entries)
        RegisterInternalCall(entry.name, entry.function);
}

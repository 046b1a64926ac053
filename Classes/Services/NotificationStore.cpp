#include "Classes/Services/NotificationStore.h"

namespace
{
struct ReceivedNotifications
{
    std::vector<ios::LocalNotification> local;
    std::vector<RemoteNotificationRecord> remote;
    std::vector<uint8_t> deviceToken;
    std::string registrationError;
};

ReceivedNotifications& Received()
{
    static ReceivedNotifications received;
    return received;
}
} // namespace

RemoteNotificationRecord ParseRemoteNotification(const ios::PropertyValue& payload)
{
    RemoteNotificationRecord record;
    for (const auto& [key, value] : payload.DictionaryEntries())
    {
        if (key != "aps")
        {
            if (!record.userInfo)
                record.userInfo = ios::PropertyValue::Dictionary();
            record.userInfo->SetValueForKey(key, value);
            continue;
        }
        if (const ios::PropertyValue* alert = value.ValueForKey("alert"))
        {
            if (alert->Is(ios::PropertyValue::Kind::kDictionary))
            {
                if (const ios::PropertyValue* body = alert->ValueForKey("body"))
                    record.alertBody = body->Text();
                if (const ios::PropertyValue* showView = alert->ValueForKey("show-view"))
                    record.hasAction = showView->BoolValue() ? 1 : 0;
            }
            else
                record.alertBody = alert->Is(ios::PropertyValue::Kind::kString) ? alert->Text()
                                                                                : std::to_string(alert->IntegerValue());
        }
        if (const ios::PropertyValue* badge = value.ValueForKey("badge"))
            record.applicationIconBadgeNumber = static_cast<int32_t>(badge->IntegerValue());
        if (const ios::PropertyValue* sound = value.ValueForKey("sound"))
            record.soundName = sound->Text();
    }
    return record;
}

void EngineAddLocalNotification(const ios::LocalNotification& notification)
{
    Received().local.push_back(notification);
}

void EngineAddRemoteNotification(const ios::PropertyValue& payload)
{
    Received().remote.push_back(ParseRemoteNotification(payload));
}

void EngineSetDeviceToken(const std::vector<uint8_t>& token)
{
    Received().deviceToken = token;
}

void EngineSetRemoteNotificationError(const char* localizedDescription)
{
    Received().registrationError = localizedDescription != nullptr ? localizedDescription : "unknown error";
}

const std::vector<ios::LocalNotification>& ReceivedLocalNotifications()
{
    return Received().local;
}

const std::vector<RemoteNotificationRecord>& ReceivedRemoteNotifications()
{
    return Received().remote;
}

const std::vector<uint8_t>& RemoteNotificationDeviceToken()
{
    return Received().deviceToken;
}

const std::string& RemoteNotificationError()
{
    return Received().registrationError;
}

const std::vector<std::string>& NotificationCalendarTable()
{
    static const std::vector<std::string> table = {"gregorian", "buddhist",      "chinese",  "hebrew",
                                                   "islamic",   "islamic-civil", "japanese", "roc",
                                                   "persian",   "indian",        "iso8601"};
    return table;
}

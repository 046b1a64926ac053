#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/iOS/Services/LocalNotification.h"
#include "Platform/iOS/Services/PropertyValue.h"

// A remote notification's payload as scripts read it.
struct RemoteNotificationRecord
{
    std::string alertBody;
    int32_t hasAction = 1;
    int32_t applicationIconBadgeNumber = 0;
    std::string soundName;
    // The payload's keys other than "aps"; made on first use.
    std::optional<ios::PropertyValue> userInfo;
};

// Reads the "aps" dictionary into the fields and keeps every other key in the user info.
RemoteNotificationRecord ParseRemoteNotification(const ios::PropertyValue& payload);

// What the application delegate hands over, kept in arrival order for the life of the process.
// Main thread only.
void EngineAddLocalNotification(const ios::LocalNotification& notification);
void EngineAddRemoteNotification(const ios::PropertyValue& payload);
void EngineSetDeviceToken(const std::vector<uint8_t>& token);
// The error's description; "unknown error" when it has none.
void EngineSetRemoteNotificationError(const char* localizedDescription);

const std::vector<ios::LocalNotification>& ReceivedLocalNotifications();
const std::vector<RemoteNotificationRecord>& ReceivedRemoteNotifications();
const std::vector<uint8_t>& RemoteNotificationDeviceToken();
const std::string& RemoteNotificationError();

// The calendar numbers scripts use: index into the table of calendar identifiers.
const std::vector<std::string>& NotificationCalendarTable();

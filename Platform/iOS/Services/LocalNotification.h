#pragma once
#include <optional>
#include <string>

#include "Platform/iOS/Services/PropertyValue.h"

namespace ios
{
// A notification the application schedules for itself, as the system's notification object holds it.
// Texts are absent until set.
struct LocalNotification
{
    // Seconds since 2001-01-01 00:00:00 UTC.
    std::optional<double> fireDate;
    // A time-zone name ("Europe/Paris").
    std::optional<std::string> timeZone;
    int repeatInterval = 0;
    // A calendar identifier ("gregorian").
    std::optional<std::string> repeatCalendar;
    std::optional<std::string> alertBody;
    std::optional<std::string> alertAction;
    std::optional<std::string> alertLaunchImage;
    std::optional<std::string> soundName;
    bool hasAction = true;
    int applicationIconBadgeNumber = 0;
    // A dictionary when set.
    std::optional<PropertyValue> userInfo;
};

// The name that asks for the system's default sound.
extern const char* const kLocalNotificationDefaultSoundName;
// The calendar the user's settings choose: "gregorian" here.
std::string CurrentCalendarIdentifier();
// Whether the system knows the time zone by that name.
bool IsKnownTimeZoneName(const std::string& name);
} // namespace ios

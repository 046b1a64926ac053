#include "Platform/iOS/Services/LocalNotification.h"

#include <sys/stat.h>

namespace ios
{
const char* const kLocalNotificationDefaultSoundName = "UILocalNotificationDefaultSoundName";

std::string CurrentCalendarIdentifier()
{
    return "gregorian";
}

bool IsKnownTimeZoneName(const std::string& name)
{
    if (name == "UTC" || name == "GMT")
        return true;
    // Names are paths below the zone database; one that climbs out of it names no zone.
    if (name.empty() || name[0] == '/' || name.find("..") != std::string::npos)
        return false;
    struct stat info;
    return stat(("/usr/share/zoneinfo/" + name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
} // namespace ios

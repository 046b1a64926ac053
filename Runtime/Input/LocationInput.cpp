#include "Runtime/Input/LocationInput.h"

namespace locationinput
{
LocationRecord s_Location;
HeadingRecord s_Heading;
} // namespace locationinput

void EngineSetLastLocation(double timestamp, float latitude, float longitude, float altitude, float horizontalAccuracy,
                           float verticalAccuracy)
{
    locationinput::s_Location =
        LocationRecord{timestamp, latitude, longitude, altitude, horizontalAccuracy, verticalAccuracy};
}

void EngineSetLastHeading(float magneticHeading, float trueHeading, float rawX, float rawY, float rawZ,
                          double timestamp)
{
    locationinput::s_Heading = HeadingRecord{magneticHeading, trueHeading, rawX, rawY, rawZ, timestamp};
}

const LocationRecord& GetLastLocation()
{
    return locationinput::s_Location;
}

const HeadingRecord& GetLastHeading()
{
    return locationinput::s_Heading;
}

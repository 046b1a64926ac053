#include "Classes/Input/LocationServiceDelegate.h"

#include <cmath>

#include "Classes/Input/InputEnvironment.h"
#include "Classes/Input/MotionSensors.h"
#include "Runtime/Input/LocationInput.h"

double TurnHeadingToInterfaceOrientation(double heading, ScreenOrientation orientation)
{
    const double shift = orientation == kPortraitUpsideDown ? -180.0
                         : orientation == kLandscapeLeft    ? -270.0
                         : orientation == kLandscapeRight   ? -90.0
                                                            : 0.0;
    return std::fmod(heading + 360.0 + shift, 360.0);
}

void LocationServiceDelegate::didUpdateLocations(const std::vector<ios::Location>& locations)
{
    m_LocationStatus = kRunning;
    if (locations.empty())
        return;
    const ios::Location& last = locations.back();
    EngineSetLastLocation(last.timestamp, static_cast<float>(last.latitude), static_cast<float>(last.longitude),
                          static_cast<float>(last.altitude), static_cast<float>(last.horizontalAccuracy),
                          static_cast<float>(last.verticalAccuracy));
}

void LocationServiceDelegate::didUpdateHeading(const ios::Heading& heading)
{
    m_HeadingStatus = kRunning;
    const ScreenOrientation orientation = GetInputEnvironment().ContentOrientation();
    const TurnedVector raw = TurnToInterfaceOrientation(static_cast<float>(heading.x), static_cast<float>(heading.y),
                                                        static_cast<float>(heading.z), orientation);
    EngineSetLastHeading(static_cast<float>(TurnHeadingToInterfaceOrientation(heading.magneticHeading, orientation)),
                         static_cast<float>(TurnHeadingToInterfaceOrientation(heading.trueHeading, orientation)), raw.x,
                         raw.y, raw.z, heading.timestamp);
}

void LocationServiceDelegate::didFailWithError()
{
    m_LocationStatus = kFailed;
    m_HeadingStatus = kFailed;
}

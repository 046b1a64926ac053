#pragma once
#include <vector>

#include "Platform/iOS/Input/Location.h"
#include "Runtime/Graphics/ScreenOrientation.h"

// Fills the engine's last location and heading from the location service's callbacks, turned to the
// game view's interface orientation. Nothing in this system starts a location service: the delegate
// runs only when one is attached to it. Main thread only.
class LocationServiceDelegate
{
public:
    enum Status : int
    {
        kStopped = 0,
        kRunning = 2,
        kFailed = 3,
    };

    static constexpr double kDesiredAccuracy = 1000.0;
    static constexpr double kDistanceFilter = 500.0;

    void didUpdateLocations(const std::vector<ios::Location>& locations);
    void didUpdateHeading(const ios::Heading& heading);
    void didFailWithError();
    bool shouldDisplayHeadingCalibration() const { return false; }

    int LocationStatus() const { return m_LocationStatus; }
    int HeadingStatus() const { return m_HeadingStatus; }

private:
    int m_LocationStatus = kStopped;
    int m_HeadingStatus = kStopped;
};

// The heading as the interface orientation sees it: h shifted by -180 degrees upside down, -270 in
// landscape left, -90 in landscape right and 0 otherwise, in [0, 360).
double TurnHeadingToInterfaceOrientation(double heading, ScreenOrientation orientation);

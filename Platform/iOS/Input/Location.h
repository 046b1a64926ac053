#pragma once
#include <vector>

namespace ios
{
// A location fix as the location service reports it.
struct Location
{
    // Seconds since 1970.
    double timestamp = 0.0;
    double latitude = 0.0;
    double longitude = 0.0;
    double altitude = 0.0;
    double horizontalAccuracy = 0.0;
    double verticalAccuracy = 0.0;
};

struct Heading
{
    double magneticHeading = 0.0;
    double trueHeading = 0.0;
    // The raw magnetometer vector.
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double timestamp = 0.0;
};

// The headless device has no location hardware: nothing reports headings.
inline bool IsHeadingAvailable()
{
    return false;
}
} // namespace ios

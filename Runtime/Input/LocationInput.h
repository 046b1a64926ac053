#pragma once

// The last location and heading the location service reported; kept until overwritten. Main thread.

struct LocationRecord
{
    // Seconds since 1970.
    double timestamp = 0.0;
    float latitude = 0.0f;
    float longitude = 0.0f;
    float altitude = 0.0f;
    float horizontalAccuracy = 0.0f;
    float verticalAccuracy = 0.0f;
};

struct HeadingRecord
{
    float magneticHeading = 0.0f;
    float trueHeading = 0.0f;
    float rawX = 0.0f;
    float rawY = 0.0f;
    float rawZ = 0.0f;
    double timestamp = 0.0;
};

void EngineSetLastLocation(double timestamp, float latitude, float longitude, float altitude, float horizontalAccuracy,
                           float verticalAccuracy);
void EngineSetLastHeading(float magneticHeading, float trueHeading, float rawX, float rawY, float rawZ,
                          double timestamp);
const LocationRecord& GetLastLocation();
const HeadingRecord& GetLastHeading();

#pragma once
#include <string>
#include <vector>

#include "Runtime/Core/Threads/EngineMutex.h"

// Told the device's advertising identifier once per request.
class AdvertisingIdListener
{
public:
    virtual ~AdvertisingIdListener() = default;
    virtual void OnAdvertisingId(const std::string& identifier, bool trackingEnabled, const std::string& extraText) = 0;
};

// Where the provider asks the platform: the identifier's UUID text (null when there is none) and the
// tracking flag. The player layer registers the platform's answers at start-up; until then the device
// is one without advertising support.
struct AdvertisingIdSource
{
    const char* (*identifier)() = nullptr;
    bool (*trackingEnabled)() = nullptr;
};

void SetAdvertisingIdSource(const AdvertisingIdSource& source);

// Fetches the advertising identifier and tracking flag for the cloud services' requesters. Any
// thread may request; a listener must not request again from its callback.
class AdvertisingIdProvider
{
public:
    // Adds the listener, fetches from the platform and tells every pending listener, in request
    // order; true.
    bool Request(AdvertisingIdListener* listener);

    const std::string& GetIdentifier() const { return m_Identifier; }
    bool IsTrackingEnabled() const { return m_TrackingEnabled; }

private:
    std::string m_Identifier;
    bool m_TrackingEnabled = false;
    // Stays empty on this platform.
    std::string m_ExtraText;
    std::vector<AdvertisingIdListener*> m_Pending;
    EngineMutex m_Mutex;
};

// The provider and the install information, made by the asset bundles module's registration (or on
// first use) and freed at the runtime's shut-down.
void CreateAdvertisingIdRecords();
void DestroyAdvertisingIdRecords();
AdvertisingIdProvider& GetAdvertisingIdProvider();

// What the cloud services record of the installation; only created and freed here.
struct InstallInformation
{
    std::string first;
    std::string second;
    std::string third;
};

InstallInformation& GetInstallInformation();

#pragma once
#include "Runtime/Core/Containers/EngineString.h"

class WWW;

namespace ios
{
class UserDefaults;
}

namespace TessalyEngine::CloudWebService
{
// The statistics service's root; its two forms go to "/HWStats.cgi" and "/HWStatsUpdate.cgi" below it.
constexpr const char* kDefaultHardwareStatsServiceUrl = "https://stats.tessaly.net";

// Player settings exist with analytics submission on, and the run is interactive.
bool IsHardwareStatsAllowed(bool interactiveSession);

// Posts a form body to the statistics service; the request starts at once and the caller owns it.
WWW* PostHardwareStatsForm(const EngineString& serviceUrl, const char* path, const EngineString& body);

// The once-per-installation description of the device, sent when the player's graphics are initialised.
// "StatsDone" is set only once the service answered 2xx, so a failed post is tried again next launch.
// Main thread.
class HardwareStatsReport
{
public:
    using InteractiveSessionQuery = bool (*)();

    // Registers on the engine's graphics-initialised list.
    // The cloud user id is kept in the given defaults.
    HardwareStatsReport(ios::UserDefaults& defaults, InteractiveSessionQuery interactiveSession);
    // Unregisters and releases the request.
    ~HardwareStatsReport();
    HardwareStatsReport(const HardwareStatsReport&) = delete;
    HardwareStatsReport& operator=(const HardwareStatsReport&) = delete;

    void SetServiceUrl(const EngineString& url) { m_ServiceUrl = url; }
    void SetSalt(const EngineString& salt) { m_Salt = salt; }

    void OnPlayerGraphicsInitialized();
    // Each frame: once the report's answer is in, a 2xx marks the installation done.
    void Update();

    WWW* GetRequest() const { return m_Request; }

private:
    static void OnGraphicsInitialized(void* report);

    ios::UserDefaults& m_Defaults;
    InteractiveSessionQuery m_InteractiveSession;
    EngineString m_ServiceUrl{kDefaultHardwareStatsServiceUrl};
    EngineString m_Salt;
    WWW* m_Request = nullptr;
    bool m_AnswerSeen = false;
};
} // namespace TessalyEngine::CloudWebService

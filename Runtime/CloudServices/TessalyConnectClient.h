#pragma once
#include <string>

#include "Runtime/AssetBundles/AdvertisingIdProvider.h"
#include "Runtime/CloudServices/BaseTessalyConnectClient.h"
#include "Runtime/CloudServices/PersistentValues.h"
#include "Runtime/CloudServices/RemoteSettingsStore.h"

struct PlayerSessionValues;

namespace TessalyEngine::CloudWebService
{
// The application's connect client: the analytics service's handler, started from the project's
// connect settings whenever the player session starts or resumes. Main thread.
class TessalyConnectClient : public BaseTessalyConnectClient, private AdvertisingIdListener
{
public:
    // Whether the run has a user at the screen; the player supplies it. Without one every run counts
    // as unattended, so only test mode connects.
    using InteractiveSessionQuery = bool (*)();
    // Returns the query it replaces.
    static InteractiveSessionQuery SetInteractiveSessionQuery(InteractiveSessionQuery query);
    // False while no query is set.
    static bool IsInteractiveSession();

    // Listens to the engine's session list and reads the configuration's "prefs".
    explicit TessalyConnectClient(ios::UserDefaults& defaults);
    ~TessalyConnectClient() override;

    void OnPlayerSessionStateChanged(const PlayerSessionValues& values);
    // False without connect settings, and for an unattended run outside test mode.
    bool InitializeFromSettings();

    RemoteSettingsStore& GetRemoteSettings() { return m_RemoteSettings; }

    // In an interactive run with ads enabled, the device's advertising identifier, reported as a
    // "deviceInfo" of its own.
    void RequestAdvertisingIdentifier();

protected:
    CloudServiceHandler* CreateServiceHandler() override;

private:
    void OnAdvertisingId(const std::string& identifier, bool trackingEnabled, const std::string& errorText) override;
    static void OnSessionChanged(void* client, const PlayerSessionValues& values);

    PersistentValues m_PersistentValues;
    RemoteSettingsStore m_RemoteSettings;
    bool m_CallbacksRegistered = false;
};

// The process's client, made on first use over the standard user defaults.
TessalyConnectClient& ConnectClientInstance();
// At the module's clean-up.
void DestroyConnectClientInstance();
} // namespace TessalyEngine::CloudWebService

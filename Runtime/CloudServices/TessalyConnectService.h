#pragma once
#include <cstdint>
#include <string>

#include "Runtime/AssetBundles/AdvertisingIdProvider.h"
#include "Runtime/Core/Containers/EngineString.h"

struct LoadSceneOperationData;
class WWW;

namespace ios
{
class UserDefaults;
}

// What the session notification carries: the state it entered, the session and its foreground time.
struct PlayerSessionValues
{
    int32_t state = 0;
    uint64_t sessionId = 0;
    int64_t elapsedTime = 0;
};

namespace TessalyEngine::CloudWebService
{
// The clocks the session reads; the platform's (ios::SystemClock, which a fixed-clock run sets) by
// default, the tests' own otherwise.
struct PlayerSessionClock
{
    // Milliseconds since 1970, 0 when the clock cannot be read.
    uint64_t (*wallMilliseconds)();
    // Nanoseconds since boot.
    uint64_t (*bootNanoseconds)();

    static PlayerSessionClock System();
};

// A session id from the low 32 bits of the nanoseconds since boot: the scrambled word twice, bit 63 clear.
uint64_t NewPlayerSessionId(uint32_t bootNanosecondsLow);

// The player session: the engine's start, pause, resume and quit turned into session states, with the
// session id and its foreground time kept across runs in the user defaults. Every change is raised on
// the engine's session list; a resume after more than half an hour away posts a hardware statistics
// update. Main thread.
class TessalyConnectService : private AdvertisingIdListener
{
public:
    enum SessionState : int32_t
    {
        kSessionStopped = 0,
        kSessionStarted = 1,
        kSessionPaused = 2,
        kSessionResumed = 3,
    };

    static constexpr int64_t kSessionResumeTimeoutMilliseconds = 1800000;

    // Registers on the engine's scene, pause and quit lists.
    TessalyConnectService(ios::UserDefaults& defaults, PlayerSessionClock clock = PlayerSessionClock::System());
    ~TessalyConnectService() override;
    TessalyConnectService(const TessalyConnectService&) = delete;
    TessalyConnectService& operator=(const TessalyConnectService&) = delete;

    void SetSessionState(SessionState state);

    SessionState GetSessionState() const { return m_SessionState; }
    uint64_t GetSessionId() const { return m_SessionId; }
    int64_t GetElapsedTime() const { return m_ElapsedTime; }

    // On every resume: with hardware statistics allowed and more than 1800 s since the pause, an update.
    void CheckHardwareStatsUpdate();
    void SendHardwareStatsUpdate();
    void SetHardwareStatsServiceUrl(const EngineString& url) { m_HardwareStatsServiceUrl = url; }
    WWW* GetHardwareStatsUpdateRequest() const { return m_HardwareStatsUpdate; }

private:
    void OnAdvertisingId(const std::string& identifier, bool trackingEnabled, const std::string& errorText) override;
    static void OnSceneLoaded(void* service, int32_t scene, LoadSceneOperationData* data, int loadMode);
    static void OnPauseChanged(void* service, bool paused);
    static void OnPlayerQuitting(void* service);

    uint64_t ReadPreference(const char* key) const;
    void WritePreference(const char* key, uint64_t value);

    ios::UserDefaults& m_Defaults;
    PlayerSessionClock m_Clock;
    bool m_CallbacksRegistered = false;
    SessionState m_SessionState = kSessionStopped;
    uint64_t m_SessionId = 0;
    int64_t m_ElapsedTime = 0;
    uint64_t m_StartTime = 0;
    uint64_t m_BackgroundTime = 0;
    EngineString m_HardwareStatsServiceUrl;
    WWW* m_HardwareStatsUpdate = nullptr;
    EngineString m_AdvertisingId;
    bool m_AdvertisingTracking = false;
};
} // namespace TessalyEngine::CloudWebService

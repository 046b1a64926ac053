// The player session on the tests' clocks and an in-memory defaults store.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Platform/iOS/SystemClock.h"
#include "Platform/iOS/UserDefaults.h"
#include "Runtime/CloudServices/TessalyConnectService.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"

namespace
{
using namespace TessalyEngine::CloudWebService;

uint64_t g_WallMilliseconds = 0;
uint64_t g_BootNanoseconds = 0;

uint64_t TestWall()
{
    return g_WallMilliseconds;
}

uint64_t TestBoot()
{
    return g_BootNanoseconds;
}

std::vector<PlayerSessionValues> g_Raised;

void RecordSession(const PlayerSessionValues& values)
{
    g_Raised.push_back(values);
}

class PlayerSessionTest : public testing::Test
{
protected:
    PlayerSessionTest()
    {
        g_WallMilliseconds = 1'700'000'000'000;
        g_BootNanoseconds = 0x1234'0000'0042;
        g_Raised.clear();
        EngineCallbacks::Get().playerSessionChanged.Register(&RecordSession);
    }
    ~PlayerSessionTest() override { EngineCallbacks::Get().playerSessionChanged.Unregister(&RecordSession); }

    std::string Stored(const char* key) const
    {
        const std::optional<ios::DefaultsValue> value = defaults.ValueForKey(key);
        return value && value->IsString() ? value->text : std::string("<none>");
    }

    // An empty path keeps the store in memory.
    ios::UserDefaults defaults{std::string()};
    PlayerSessionClock clock{&TestWall, &TestBoot};
};

TEST(PlayerSessionIdTest, ScramblesTheLowBootWordIntoBothHalvesWithBit63Clear)
{
    struct Case
    {
        uint32_t t;
        uint64_t id;
    };
    const Case cases[] = {{0, 0x714AC516'714AC516}, {1, 0x5BFFF5AA'DBFFF5AA}, {0xDEADBEEF, 0x7A1E8DC5'FA1E8DC5}};
    for (const Case& c : cases)
        EXPECT_EQ(NewPlayerSessionId(c.t), c.id) << c.t;
}

// The default clocks are the platform's, which a fixed-clock run sets: its session id and times are then
// the same in every run.
TEST_F(PlayerSessionTest, TheDefaultClocksAreThePlatformsOwn)
{
    ios::SystemClock::SetSources(&TestWall, &TestBoot);
    {
        TessalyConnectService service(defaults);
        service.SetSessionState(TessalyConnectService::kSessionStarted);
        g_WallMilliseconds += 7000;
        service.SetSessionState(TessalyConnectService::kSessionPaused);
        EXPECT_EQ(service.GetSessionId(), NewPlayerSessionId(0x0000'0042));
    }
    ios::SystemClock::SetSources(nullptr, nullptr);
    EXPECT_EQ(Stored("tessaly.player_session_elapsed_time"), "7000");
    EXPECT_EQ(Stored("tessaly.player_session_background_time"), std::to_string(g_WallMilliseconds));
}

TEST_F(PlayerSessionTest, ShortPausesKeepTheSessionAndLongOnesStartAnother)
{
    TessalyConnectService service(defaults, clock);
    service.SetSessionState(TessalyConnectService::kSessionStarted);
    const uint64_t first = NewPlayerSessionId(0x0000'0042);
    EXPECT_EQ(service.GetSessionId(), first);
    EXPECT_EQ(Stored("tessaly.player_sessionid"), std::to_string(first));

    g_WallMilliseconds += 5000;
    service.SetSessionState(TessalyConnectService::kSessionPaused);
    EXPECT_EQ(service.GetElapsedTime(), 5000);
    EXPECT_EQ(Stored("tessaly.player_session_elapsed_time"), "5000");
    EXPECT_EQ(Stored("tessaly.player_session_background_time"), std::to_string(g_WallMilliseconds));

    // Exactly the timeout away still counts as the same session.
    g_WallMilliseconds += TessalyConnectService::kSessionResumeTimeoutMilliseconds;
    g_BootNanoseconds = 7;
    service.SetSessionState(TessalyConnectService::kSessionResumed);
    EXPECT_EQ(service.GetSessionId(), first);
    g_WallMilliseconds += 2000;
    service.SetSessionState(TessalyConnectService::kSessionPaused);
    EXPECT_EQ(service.GetElapsedTime(), 7000);

    g_WallMilliseconds += TessalyConnectService::kSessionResumeTimeoutMilliseconds + 1;
    service.SetSessionState(TessalyConnectService::kSessionResumed);
    EXPECT_EQ(service.GetSessionId(), NewPlayerSessionId(7));
    EXPECT_EQ(service.GetElapsedTime(), 0);
    EXPECT_EQ(Stored("tessaly.player_sessionid"), std::to_string(NewPlayerSessionId(7)));
    EXPECT_EQ(Stored("tessaly.player_session_elapsed_time"), "0");

    ASSERT_EQ(g_Raised.size(), 5u);
    EXPECT_EQ(g_Raised[1].state, TessalyConnectService::kSessionPaused);
    EXPECT_EQ(g_Raised[3].elapsedTime, 7000);
    EXPECT_EQ(g_Raised[4].state, TessalyConnectService::kSessionResumed);
    EXPECT_EQ(g_Raised[4].sessionId, NewPlayerSessionId(7));
}

TEST_F(PlayerSessionTest, ANewRunContinuesTheStoredSessionOnlyWithinTheTimeout)
{
    {
        TessalyConnectService service(defaults, clock);
        service.SetSessionState(TessalyConnectService::kSessionStarted);
        g_WallMilliseconds += 3000;
        service.SetSessionState(TessalyConnectService::kSessionStopped);
    }
    const uint64_t stored = NewPlayerSessionId(0x42);
    g_BootNanoseconds = 9;

    g_WallMilliseconds += 60'000;
    TessalyConnectService second(defaults, clock);
    second.SetSessionState(TessalyConnectService::kSessionStarted);
    EXPECT_EQ(second.GetSessionId(), stored);
    EXPECT_EQ(second.GetElapsedTime(), 3000);
    g_WallMilliseconds += 1000;
    second.SetSessionState(TessalyConnectService::kSessionStopped);

    defaults.Remove("tessaly.player_sessionid");
    TessalyConnectService third(defaults, clock);
    third.SetSessionState(TessalyConnectService::kSessionStarted);
    EXPECT_EQ(third.GetSessionId(), NewPlayerSessionId(9));
    EXPECT_EQ(third.GetElapsedTime(), 0);
}

TEST_F(PlayerSessionTest, AStoppedSessionWaitsForAStartAndRepeatsAreIgnored)
{
    TessalyConnectService service(defaults, clock);
    service.SetSessionState(TessalyConnectService::kSessionPaused);
    service.SetSessionState(TessalyConnectService::kSessionResumed);
    EXPECT_EQ(service.GetSessionState(), TessalyConnectService::kSessionStopped);
    EXPECT_TRUE(g_Raised.empty());
    EXPECT_FALSE(defaults.ValueForKey("tessaly.player_session_elapsed_time"));

    service.SetSessionState(TessalyConnectService::kSessionStarted);
    service.SetSessionState(TessalyConnectService::kSessionStarted);
    EXPECT_EQ(g_Raised.size(), 1u);
}

TEST_F(PlayerSessionTest, FollowsTheEngineSceneLoadPauseAndQuitLists)
{
    EngineCallbacks& callbacks = EngineCallbacks::Get();
    const int scenes = callbacks.integratedScene.Count();
    uint64_t id = 0;
    {
        TessalyConnectService service(defaults, clock);
        callbacks.integratedScene.Invoke(1, nullptr, 0);
        callbacks.integratedScene.Invoke(1, nullptr, 1);
        EXPECT_EQ(service.GetSessionState(), TessalyConnectService::kSessionStopped);
        callbacks.integratedScene.Invoke(1, nullptr, 2);
        EXPECT_EQ(service.GetSessionState(), TessalyConnectService::kSessionStarted);
        callbacks.applicationPauseChanged.Invoke(true);
        EXPECT_EQ(service.GetSessionState(), TessalyConnectService::kSessionPaused);
        callbacks.applicationPauseChanged.Invoke(false);
        EXPECT_EQ(service.GetSessionState(), TessalyConnectService::kSessionResumed);
        callbacks.playerQuitting.Invoke();
        EXPECT_EQ(service.GetSessionState(), TessalyConnectService::kSessionStopped);
        id = service.GetSessionId();
    }
    EXPECT_EQ(callbacks.integratedScene.Count(), scenes);
    // The process's own session hears the lists too; only this one's raises are counted.
    const auto fromThisService = [id]
    {
        size_t count = 0;
        for (const PlayerSessionValues& values : g_Raised)
            count += values.sessionId == id ? 1 : 0;
        return count;
    };
    EXPECT_EQ(fromThisService(), 4u);
    callbacks.integratedScene.Invoke(1, nullptr, 2);
    EXPECT_EQ(fromThisService(), 4u);
}
} // namespace

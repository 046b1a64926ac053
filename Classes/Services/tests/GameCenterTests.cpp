#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "Classes/Services/GameCenterAchievements.h"
#include "Classes/Services/GameCenterBridge.h"
#include "Classes/Services/GameCenterDelivery.h"
#include "Classes/Services/GameCenterInternalCalls.h"
#include "Classes/Services/tests/FakeEngineServices.h"
#include "Platform/iOS/AtomicFile.h"
#include "Platform/iOS/RunLoop.h"
#include "Platform/iOS/Services/GameCenterStore.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "managed/engine/InternalCalls/ServiceCalls.h"

using TessalyEngine::SocialPlatforms::GameCenter::GameCenterPlatform;

namespace
{
using Calls = std::vector<std::string>;

class GameCenterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/tessaly-gamecenter-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(folder));
        m_Folder = folder;
        OpenStore(m_Folder + "/Library/game-center");
        ResetGameCenterAchievementCache();
        while (QueuedGameCenterCallbackCount() > 0)
            DeliverNextGameCenterCallback();
        GameCenterPlatform::s_Calls.clear();
    }

    void TearDown() override
    {
        Pump();
        while (QueuedGameCenterCallbackCount() > 0)
            DeliverNextGameCenterCallback();
        SetGameCenterStore(nullptr);
        std::system(("rm -rf '" + m_Folder + "'").c_str());
    }

    void OpenStore(const std::string& path)
    {
        m_Store = std::make_unique<ios::GameCenterStore>(path);
        SetGameCenterStore(m_Store.get());
    }

    // Lets the platform's completions run, as the main run loop turns between frames.
    static void Pump()
    {
        for (int turn = 0; turn < 16 && ios::RunLoop::Main().RunPendingCalls() > 0; turn++)
        {
        }
    }

    static Calls TakeCalls()
    {
        Calls calls;
        calls.swap(GameCenterPlatform::s_Calls);
        return calls;
    }

    void Authenticate()
    {
        GameCenterAuthenticate();
        Pump();
        DeliverNextGameCenterCallback();
        ASSERT_EQ(Calls{"AuthenticateCallbackWrapper(1,null)"}, TakeCalls());
    }

    fakeservices::ScopedEngineAssembly m_Assembly;
    std::string m_Folder;
    std::unique_ptr<ios::GameCenterStore> m_Store;
};

TEST_F(GameCenterTest, AuthenticationIsQueuedOnceThenAnsweredAtOnce)
{
    // Before authentication the image is a stored placeholder.
    EXPECT_FALSE(GameCenterIsAuthenticated());
    ManagedObjectPtr placeholder = GameCenterUserImage();
    ASSERT_NE(nullptr, placeholder);
    EXPECT_EQ(76, static_cast<Tests::ProfileTexture*>(placeholder)->width);

    GameCenterAuthenticate();
    EXPECT_TRUE(TakeCalls().empty());
    Pump();
    EXPECT_TRUE(TakeCalls().empty());
    ASSERT_EQ(1u, QueuedGameCenterCallbackCount());
    DeliverNextGameCenterCallback();
    EXPECT_EQ(Calls{"AuthenticateCallbackWrapper(1,null)"}, TakeCalls());
    EXPECT_TRUE(GameCenterIsAuthenticated());
    // The photo load ended with a new placeholder, now the player's image.
    EXPECT_NE(placeholder, GameCenterUserImage());
    EXPECT_EQ(GameCenterUserImage(), GameCenterUserImage());

    GameCenterAuthenticate();
    EXPECT_EQ(Calls{"AuthenticateCallbackWrapper(1,null)"}, TakeCalls());
    EXPECT_EQ(0u, QueuedGameCenterCallbackCount());
}

TEST_F(GameCenterTest, WithoutGameCenterAuthenticationFailsAtOnceAndTheLocalPlayerIsEmpty)
{
    SetGameCenterStore(nullptr);
    GameCenterAuthenticate();
    EXPECT_EQ(Calls{"AuthenticateCallbackWrapper(0,\"GameCenter is not supported\")"}, TakeCalls());
    EXPECT_FALSE(GameCenterIsAuthenticated());
    EXPECT_FALSE(GameCenterIsUnderage());
    EXPECT_EQ(0, ManagedStringLength(GameCenterUserName()));
    // A user load with no ids needs no Game Center and still answers.
    GameCenterLoadUsers(nullptr, Tests::Callback::Named("users"));
    DeliverNextGameCenterCallback();
    EXPECT_EQ(Calls{"TriggerUsersCallbackWrapper(users)"}, TakeCalls());
}

TEST_F(GameCenterTest, ThreeQueuedNotificationsReachManagedCodeInThreeConsecutiveFrames)
{
    const PlayerLoopStepTable saved = GetPlayerLoopStepTable();
    GetPlayerLoopStepTable() = PlayerLoopStepTable();
    RegisterGameCenterPlayerLoopStep();
    Authenticate();

    GameCenterReportScore(10, pravix::Str("board"), Tests::Callback::Named("first"));
    GameCenterReportScore(20, pravix::Str("board"), Tests::Callback::Named("second"));
    GameCenterResetAllAchievements();
    Pump();
    ASSERT_EQ(3u, QueuedGameCenterCallbackCount());

    const Calls expected[] = {
        {"ScoreCallbackWrapper(first,1)"}, {"ScoreCallbackWrapper(second,1)"}, {"TriggerResetAchievementCallback(1)"}};
    for (const Calls& frame : expected)
    {
        PlayerLoop();
        EXPECT_EQ(frame, TakeCalls());
    }
    PlayerLoop();
    EXPECT_TRUE(TakeCalls().empty());
    GetPlayerLoopStepTable() = saved;
}

TEST_F(GameCenterTest, ProgressReachesTheStoreAndAFailedReportIsSentAgain)
{
    // The store's folder cannot be made while a file stands in its place.
    const std::string blocked = m_Folder + "/Blocked";
    ASSERT_TRUE(ios::WriteFileAtomically(blocked, "not a folder"));
    OpenStore(blocked + "/game-center");
    Authenticate();

    GameCenterReportProgress(pravix::Str("ach.win"), 100.0, Tests::Callback::Named("failed"));
    Pump();
    DeliverNextGameCenterCallback();
    EXPECT_EQ(Calls{"ProgressCallbackWrapper(failed,0)"}, TakeCalls());

    ASSERT_EQ(0, unlink(blocked.c_str()));
    GameCenterReportProgress(pravix::Str("ach.win"), 100.0, Tests::Callback::Named("retried"));
    Pump();
    DeliverNextGameCenterCallback();
    EXPECT_EQ(Calls{"ProgressCallbackWrapper(retried,1)"}, TakeCalls());

    // A new process finds it in the file.
    ios::GameCenterStore reopened(blocked + "/game-center");
    reopened.Authenticate([](const ios::GameCenterError*) {});
    std::vector<ios::GameCenterAchievement> stored;
    reopened.LoadAchievements([&](const std::vector<ios::GameCenterAchievement>& a, const ios::GameCenterError*)
                              { stored = a; });
    Pump();
    ASSERT_EQ(1u, stored.size());
    EXPECT_EQ("ach.win", stored[0].identifier);
    EXPECT_TRUE(stored[0].IsCompleted());

    // Done once is done: the next report sends nothing.
    GameCenterReportProgress(pravix::Str("ach.win"), 100.0, Tests::Callback::Named("again"));
    Pump();
    DeliverNextGameCenterCallback();
    EXPECT_EQ(Calls{"ProgressCallbackWrapper(again,0)"}, TakeCalls());
}

TEST_F(GameCenterTest, AReportBelowTheCachedProgressIsSkipped)
{
    struct Case
    {
        double cached;
        double reported;
        int32_t answer;
        double stored;
    };
    const Case cases[] = {{60, 50, 0, 60}, {100, 50, 0, 100}, {60, 70, 1, 70}, {60, 60, 0, 60}};
    for (const Case& c : cases)
    {
        OpenStore(m_Folder + "/case-" + std::to_string(static_cast<int>(c.cached)) + "-" +
                  std::to_string(static_cast<int>(c.reported)));
        ResetGameCenterAchievementCache();
        Authenticate();
        GameCenterReportProgress(pravix::Str("ach"), c.cached, nullptr);
        Pump();
        DeliverNextGameCenterCallback();
        TakeCalls();

        GameCenterReportProgress(pravix::Str("ach"), c.reported, Tests::Callback::Named("cb"));
        Pump();
        DeliverNextGameCenterCallback();
        EXPECT_EQ(Calls{"ProgressCallbackWrapper(cb," + std::to_string(c.answer) + ")"}, TakeCalls())
            << c.cached << " " << c.reported;

        GameCenterLoadAchievements(Tests::Callback::Named("load"));
        Pump();
        char percent[32];
        std::snprintf(percent, sizeof(percent), "%g", c.stored);
        EXPECT_EQ(Calls{std::string("AchievementCallbackWrapper(load,[\"ach\":") + percent +
                        (c.stored >= 100 ? " done" : "") + "])"},
                  TakeCalls());
    }
}

TEST_F(GameCenterTest, FriendsArriveDirectlyAndTheirEndIsQueued)
{
    Authenticate();
    GameCenterLoadFriends(Tests::Callback::Named("none"));
    Pump();
    EXPECT_EQ(Calls{"ClearFriends(0)"}, TakeCalls());
    DeliverNextGameCenterCallback();
    EXPECT_EQ(Calls{"TriggerFriendsCallbackWrapper(none,1)"}, TakeCalls());

    ASSERT_TRUE(
        ios::WriteFileAtomically(m_Folder + "/friends", "tessaly-game-center 1\nfriend\tG:1\tAda\nfriend\tG:2\tBo\n"));
    OpenStore(m_Folder + "/friends");
    Authenticate();
    GameCenterLoadFriends(Tests::Callback::Named("two"));
    Pump();
    const Calls expected = {"ClearFriends(2)", "SetFriends({\"Ada\",\"G:1\",1,76x76},0)",
                            "SetFriends({\"Bo\",\"G:2\",1,76x76},1)", "SetFriendImage(76x76,0)",
                            "SetFriendImage(76x76,1)"};
    EXPECT_EQ(expected, TakeCalls());
    EXPECT_EQ(1u, QueuedGameCenterCallbackCount());
    DeliverNextGameCenterCallback();
    EXPECT_EQ(Calls{"TriggerFriendsCallbackWrapper(two,1)"}, TakeCalls());

    // Other users get their friend flag from the friends list.
    ManagedObjectPtr ids = NewManagedArray(pravix::String::StaticClass(), sizeof(void*), 1);
    ManagedArraySetReference(ids, 0, pravix::Str("G:2"));
    GameCenterLoadUsers(ids, Tests::Callback::Named("users"));
    Pump();
    EXPECT_EQ((Calls{"ClearUsers(1)", "SetUser({\"Bo\",\"G:2\",1,76x76},0)", "SetUserImage(76x76,0)"}), TakeCalls());
    DeliverNextGameCenterCallback();
    EXPECT_EQ(Calls{"TriggerUsersCallbackWrapper(users)"}, TakeCalls());
}

TEST_F(GameCenterTest, AchievementDescriptionsArriveDirectlyAndTheirEndIsQueued)
{
    ASSERT_TRUE(ios::WriteFileAtomically(m_Folder + "/descriptions",
                                         "tessaly-game-center 1\n"
                                         "description\tach.a\tFirst\tdone\tnot yet\t0\t10\n"
                                         "description\tach.b\tSecond\tdone\tnot yet\t1\t20\n"
                                         "description\tach.c\tToo many\tdone\tnot yet\t0\t4294967306\n"
                                         "description\tach.d\tPast 64 bits\tdone\tnot yet\t0\t99999999999999999999\n"));
    OpenStore(m_Folder + "/descriptions");
    Authenticate();
    GameCenterLoadAchievementDescriptions(Tests::Callback::Named("descriptions"));
    Pump();
    EXPECT_EQ((Calls{"ClearAchievementDescriptions(2)", "SetAchievementDescription({\"ach.a\",\"First\",10},0)",
                     "SetAchievementDescription({\"ach.b\",\"Second\",20},1)"}),
              TakeCalls());
    DeliverNextGameCenterCallback();
    EXPECT_EQ(Calls{"TriggerAchievementDescriptionCallback(descriptions)"}, TakeCalls());

    // Before authentication the load fails: an empty list, then the trigger, both queued.
    OpenStore(m_Folder + "/descriptions");
    GameCenterLoadAchievementDescriptions(Tests::Callback::Named("failed"));
    Pump();
    EXPECT_TRUE(TakeCalls().empty());
    DeliverNextGameCenterCallback();
    DeliverNextGameCenterCallback();
    EXPECT_EQ((Calls{"ClearAchievementDescriptions(0)", "TriggerAchievementDescriptionCallback(failed)"}), TakeCalls());
}

TEST_F(GameCenterTest, APlainScoreLoadAnswersDirectlyWithTheBestScoreOfAllTime)
{
    Authenticate();
    GameCenterReportScore(7, pravix::Str("board"), nullptr);
    GameCenterReportScore((int64_t(1) << 32) + 5, pravix::Str("board"), nullptr);
    Pump();
    while (QueuedGameCenterCallbackCount() > 0)
        DeliverNextGameCenterCallback();
    TakeCalls();

    GameCenterLoadScores(pravix::Str("board"), Tests::Callback::Named("scores"));
    Pump();
    EXPECT_EQ(Calls{"ScoreLoaderCallbackWrapper(scores,[\"board\":5/1 rank 1])"}, TakeCalls());
    GameCenterLoadScores(pravix::Str("empty"), Tests::Callback::Named("none"));
    Pump();
    EXPECT_EQ(Calls{"ScoreLoaderCallbackWrapper(none,[])"}, TakeCalls());
}

// A stored number that does not fit its field is a line that does not parse, not the nearest value.
TEST_F(GameCenterTest, AStoredScorePastTheSixtyFourBitRangeIsDropped)
{
    ASSERT_TRUE(ios::WriteFileAtomically(m_Folder + "/scores", "tessaly-game-center 1\n"
                                                               "score\tboard\tG:1\t50\t100\n"
                                                               "score\tboard\tG:9\t99999999999999999999\t100\n"));
    OpenStore(m_Folder + "/scores");
    Authenticate();
    GameCenterLoadScores(pravix::Str("board"), Tests::Callback::Named("scores"));
    Pump();
    EXPECT_EQ(Calls{"ScoreLoaderCallbackWrapper(scores,[\"board\":50/0 rank 1])"}, TakeCalls());
}

TEST_F(GameCenterTest, InternalCallsAreRegisteredUnderTheirManagedNames)
{
    RegisterGameCenterInternalCalls();
    EXPECT_FALSE(TessalyEngine::InternalCalls::GameCenterIsAuthenticated());
    Authenticate();
    EXPECT_TRUE(TessalyEngine::InternalCalls::GameCenterIsAuthenticated());
}
} // namespace

namespace
{
TEST_F(GameCenterTest, ALeaderboardLoadFillsItsOwnerAndAnswersNextFrame)
{
    ASSERT_TRUE(ios::WriteFileAtomically(
        m_Folder + "/board", "tessaly-game-center 1\nplayer\tG:me\tMe\t0\nfriend\tG:1\tAda\n"
                             "score\tboard\tG:1\t50\t100\nscore\tboard\tG:me\t20\t100\nscore\tboard\tG:9\t90\t100\n"));
    OpenStore(m_Folder + "/board");
    Authenticate();
    RegisterGameCenterInternalCalls();
    using LoadScores = void (*)(ManagedObjectPtr, ManagedObjectPtr, int32_t, int32_t, ManagedObjectPtr, int32_t,
                                int32_t, ManagedObjectPtr);
    auto load = reinterpret_cast<LoadScores>(
        ResolveInternalCall("TessalyEngine.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScores"));
    auto loading = reinterpret_cast<bool (*)(ManagedObjectPtr)>(
        ResolveInternalCall("TessalyEngine.SocialPlatforms.GameCenter.GcLeaderboard::Loading"));
    auto dispose = reinterpret_cast<void (*)(ManagedObjectPtr)>(
        ResolveInternalCall("TessalyEngine.SocialPlatforms.GameCenter.GcLeaderboard::Dispose"));
    ASSERT_TRUE(load && loading && dispose);

    ManagedObjectPtr board = pravix::New<TessalyEngine::SocialPlatforms::GameCenter::GcLeaderboard>().Get();
    EXPECT_FALSE(loading(board));
    load(board, pravix::Str("board"), 1, 2, nullptr, 0, 2, Tests::Callback::Named("all"));
    EXPECT_TRUE(loading(board));
    Pump();
    EXPECT_FALSE(loading(board));
    EXPECT_EQ((Calls{"SetScores([\"board\":90/0 rank 1,\"board\":50/0 rank 2])", "SetLocalScore(\"board\":20/0 rank 3)",
                     "SetMaxRange(3)", "SetTitle(\"board\")"}),
              TakeCalls());
    DeliverNextGameCenterCallback();
    EXPECT_EQ(Calls{"LeaderboardCallbackWrapper(all,1)"}, TakeCalls());

    // Restricted to players who exist; an unknown id still loads, for every player.
    ManagedObjectPtr ids = NewManagedArray(pravix::String::StaticClass(), sizeof(void*), 1);
    ManagedArraySetReference(ids, 0, pravix::Str("G:1"));
    load(board, pravix::Str("board"), 1, 10, ids, 0, 2, Tests::Callback::Named("friend"));
    Pump();
    EXPECT_EQ("SetScores([\"board\":50/0 rank 1])", TakeCalls().at(0));
    DeliverNextGameCenterCallback();
    TakeCalls();
    ManagedArraySetReference(ids, 0, pravix::Str("G:unknown"));
    load(board, pravix::Str("board"), 1, 1, ids, 0, 2, Tests::Callback::Named("unknown"));
    Pump();
    EXPECT_EQ("SetScores([\"board\":90/0 rank 1])", TakeCalls().at(0));
    DeliverNextGameCenterCallback();
    TakeCalls();

    // Disposed of while loading: the callback still answers, nobody else is told.
    load(board, pravix::Str("board"), 1, 1, nullptr, 0, 2, Tests::Callback::Named("disposed"));
    dispose(board);
    EXPECT_FALSE(loading(board));
    Pump();
    EXPECT_TRUE(TakeCalls().empty());
    DeliverNextGameCenterCallback();
    EXPECT_EQ(Calls{"LeaderboardCallbackWrapper(disposed,1)"}, TakeCalls());
}

TEST_F(GameCenterTest, ADirectCallFromAnotherThreadReachesManagedCode)
{
    std::thread worker(
        []
        { InvokeGameCenterPlatformMethod("ClearUsers", [](ManagedInvocation& invocation) { invocation.AddInt(4); }); });
    worker.join();
    EXPECT_EQ(Calls{"ClearUsers(4)"}, TakeCalls());
}
} // namespace

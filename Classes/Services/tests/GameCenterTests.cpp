#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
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
#include "Platform/iOS/SystemLog.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "managed/engine/InternalCalls/ServiceCalls.h"
#include "managed/engine/SocialFacade.h"

using TessalyEngine::SocialPlatforms::Leaderboard;
using TessalyEngine::SocialPlatforms::LocalUser;
using TessalyEngine::SocialPlatforms::SocialFacade;
using TessalyEngine::SocialPlatforms::UserProfile;
using TessalyEngine::SocialPlatforms::GameCenter::GameCenterPlatform;
using TessalyEngine::SocialPlatforms::GameCenter::GcLeaderboard;
using namespace fakeservices;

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
        RegisterGameCenterInternalCalls();
        OpenStore(m_Folder + "/Library/game-center");
        ResetGameCenterAchievementCache();
        while (QueuedGameCenterCallbackCount() > 0)
            DeliverNextGameCenterCallback();
        ResetGameCenterPlatform();
    }

    void TearDown() override
    {
        Pump();
        while (QueuedGameCenterCallbackCount() > 0)
            DeliverNextGameCenterCallback();
        SetGameCenterStore(nullptr);
        ResetGameCenterPlatform();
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
        calls.swap(CallbackLog());
        return calls;
    }

    static GameCenterPlatform* Platform() { return SocialFacade::GetActivePlatform(); }

    void Authenticate()
    {
        Platform()->Authenticate(nullptr, LogSignIn("signin"));
        Pump();
        DeliverNextGameCenterCallback();
        ASSERT_EQ(Calls{"signin(1,null)"}, TakeCalls());
    }

    fakeservices::ScopedEngineAssembly m_Assembly;
    std::string m_Folder;
    std::unique_ptr<ios::GameCenterStore> m_Store;
};

TEST_F(GameCenterTest, SignInIsQueuedOnceThenAnsweredAtOnceAndFillsTheLocalUser)
{
    LocalUser* before = SocialFacade::GetLocalUser();
    EXPECT_FALSE(before->IsAuthenticated());
    EXPECT_EQ(UserProfile::kDefaultId, before->m_ID->ToUTF8());

    Platform()->Authenticate(nullptr, LogSignIn("first"));
    Pump();
    EXPECT_TRUE(TakeCalls().empty());
    ASSERT_EQ(1u, QueuedGameCenterCallbackCount());
    DeliverNextGameCenterCallback();
    EXPECT_EQ(Calls{"first(1,null)"}, TakeCalls());
    LocalUser* user = SocialFacade::GetLocalUser();
    EXPECT_TRUE(user->IsAuthenticated());
    EXPECT_NE(UserProfile::kDefaultId, user->m_ID->ToUTF8());
    EXPECT_EQ(GameCenterUserImage(), user->m_Image.Get());

    // Signed in already: the answer needs no frame, and the bool form drops the text.
    user->Authenticate(LogBool("again"));
    EXPECT_EQ(Calls{"again(1)"}, TakeCalls());
    EXPECT_EQ(0u, QueuedGameCenterCallbackCount());
}

TEST_F(GameCenterTest, ASecondSignInBeforeTheAnswerTakesItAndTheFirstHearsFalse)
{
    // The store signs in at once, so the second request is answered before the first's queued answer.
    Platform()->Authenticate(nullptr, LogSignIn("first"));
    Platform()->Authenticate(nullptr, LogSignIn("second"));
    EXPECT_EQ((Calls{"first(0,null)", "second(1,null)"}), TakeCalls());
    Pump();
    while (QueuedGameCenterCallbackCount() > 0)
        DeliverNextGameCenterCallback();
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_TRUE(SocialFacade::GetLocalUser()->IsAuthenticated());
}

TEST_F(GameCenterTest, WithoutGameCenterSignInFailsAtOnceAndGuardedRequestsAnswerEmpty)
{
    SetGameCenterStore(nullptr);
    Platform()->Authenticate(nullptr, LogSignIn("signin"));
    EXPECT_EQ(Calls{"signin(0,GameCenter is not supported)"}, TakeCalls());
    EXPECT_FALSE(SocialFacade::GetLocalUser()->IsAuthenticated());

    // Not signed in: answered at once, nothing reaches native code or comes later.
    SocialFacade::ReportProgress(pravix::Str("ach"), 100.0, LogBool("progress"));
    SocialFacade::LoadAchievementDescriptions(LogDescriptions("descriptions"));
    Platform()->LoadScores(pravix::Str("board"), LogScores("scores"));
    Platform()->LoadUsers(nullptr, LogUsers("users"));
    Platform()->LoadLeaderboardScores(Platform()->CreateLeaderboard(), LogBool("board"));
    EXPECT_FALSE(Platform()->GetLoading(Platform()->CreateLeaderboard()));
    EXPECT_EQ((Calls{"progress(0)", "descriptions([])", "scores([])", "users([])", "board(0)"}), TakeCalls());
    EXPECT_EQ(6u, MessageLog().size());
    Pump();
    EXPECT_EQ(0u, QueuedGameCenterCallbackCount());

    // A user load with no ids needs no Game Center and still answers.
    GameCenterLoadUsers(nullptr, LogUsers("direct"));
    DeliverNextGameCenterCallback();
    EXPECT_EQ(Calls{"direct([])"}, TakeCalls());
}

TEST_F(GameCenterTest, ThreeQueuedAnswersReachManagedCodeInThreeConsecutiveFrames)
{
    const PlayerLoopStepTable saved = GetPlayerLoopStepTable();
    GetPlayerLoopStepTable() = PlayerLoopStepTable();
    RegisterGameCenterPlayerLoopStep();
    Authenticate();

    Platform()->ReportScore(10, pravix::Str("board"), LogBool("first"));
    Platform()->ReportScore(20, pravix::Str("board"), LogBool("second"));
    GameCenterPlatform::ResetAllAchievements(LogBool("reset"));
    Pump();
    ASSERT_EQ(3u, QueuedGameCenterCallbackCount());

    const Calls expected[] = {{"first(1)"}, {"second(1)"}, {"reset(1)"}};
    for (const Calls& frame : expected)
    {
        PlayerLoop();
        EXPECT_EQ(frame, TakeCalls());
    }
    PlayerLoop();
    EXPECT_TRUE(TakeCalls().empty());
    GetPlayerLoopStepTable() = saved;
    // The reset callback stays for the next answer.
    GameCenterPlatform::TriggerResetAchievementCallback(0);
    EXPECT_EQ(Calls{"reset(0)"}, TakeCalls());
}

TEST_F(GameCenterTest, ProgressReachesTheStoreAndAFailedReportIsSentAgain)
{
    // The store's folder cannot be made while a file stands in its place.
    const std::string blocked = m_Folder + "/Blocked";
    ASSERT_TRUE(ios::WriteFileAtomically(blocked, "not a folder"));
    OpenStore(blocked + "/game-center");
    Authenticate();

    SocialFacade::ReportProgress(pravix::Str("ach.win"), 100.0, LogBool("failed"));
    Pump();
    DeliverNextGameCenterCallback();
    EXPECT_EQ(Calls{"failed(0)"}, TakeCalls());

    ASSERT_EQ(0, unlink(blocked.c_str()));
    SocialFacade::ReportProgress(pravix::Str("ach.win"), 100.0, LogBool("retried"));
    Pump();
    DeliverNextGameCenterCallback();
    EXPECT_EQ(Calls{"retried(1)"}, TakeCalls());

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
    SocialFacade::ReportProgress(pravix::Str("ach.win"), 100.0, LogBool("again"));
    Pump();
    DeliverNextGameCenterCallback();
    EXPECT_EQ(Calls{"again(0)"}, TakeCalls());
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
        ResetGameCenterPlatform();
        Authenticate();
        Platform()->ReportProgress(pravix::Str("ach"), c.cached, nullptr);
        Pump();
        DeliverNextGameCenterCallback();
        TakeCalls();

        Platform()->ReportProgress(pravix::Str("ach"), c.reported, LogBool("cb"));
        Pump();
        DeliverNextGameCenterCallback();
        EXPECT_EQ(Calls{"cb(" + std::to_string(c.answer) + ")"}, TakeCalls()) << c.cached << " " << c.reported;

        Platform()->LoadAchievements(LogAchievements("load"));
        Pump();
        char percent[32];
        std::snprintf(percent, sizeof(percent), "%g", c.stored);
        EXPECT_EQ(Calls{std::string("load([ach:") + percent + (c.stored >= 100 ? " done" : "") + "])"}, TakeCalls());
    }
}

TEST_F(GameCenterTest, FriendsArriveDirectlyAndTheirEndIsQueued)
{
    Authenticate();
    Platform()->LoadFriends(nullptr, LogBool("none"));
    Pump();
    ASSERT_NE(nullptr, GameCenterPlatform::s_Friends.Get());
    EXPECT_EQ(0, GameCenterPlatform::s_Friends->Length());
    DeliverNextGameCenterCallback();
    EXPECT_EQ(Calls{"none(1)"}, TakeCalls());

    ASSERT_TRUE(
        ios::WriteFileAtomically(m_Folder + "/friends", "tessaly-game-center 1\nfriend\tG:1\tAda\nfriend\tG:2\tBo\n"));
    OpenStore(m_Folder + "/friends");
    Authenticate();
    Platform()->LoadFriends(nullptr, LogBool("two"));
    Pump();
    EXPECT_EQ(1u, QueuedGameCenterCallbackCount());
    DeliverNextGameCenterCallback();
    EXPECT_EQ(Calls{"two(1)"}, TakeCalls());
    auto* friends = SocialFacade::GetLocalUser()->m_Friends.Get();
    ASSERT_EQ(2, friends->Length());
    EXPECT_EQ("Ada G:1 friend 76x76", ProfileText(friends->Data()[0].Get()));
    EXPECT_EQ("Bo G:2 friend 76x76", ProfileText(friends->Data()[1].Get()));

    // Other users get their friend flag from the friends list.
    ManagedObjectPtr ids = NewManagedArray(pravix::String::StaticClass(), sizeof(void*), 1);
    ManagedArraySetReference(ids, 0, pravix::Str("G:2"));
    Platform()->LoadUsers(static_cast<pravix::Array<pravix::Ref<pravix::String>>*>(ids), LogUsers("users"));
    Pump();
    DeliverNextGameCenterCallback();
    EXPECT_EQ(Calls{"users([Bo G:2 friend 76x76])"}, TakeCalls());
}

TEST_F(GameCenterTest, AchievementDescriptionsArriveWithTheirImagesBeforeTheCallback)
{
    ASSERT_TRUE(ios::WriteFileAtomically(m_Folder + "/descriptions",
                                         "tessaly-game-center 1\n"
                                         "description\tach.a\tFirst\tdone\tnot yet\t0\t10\n"
                                         "description\tach.b\tSecond\tdone\tnot yet\t1\t20\n"
                                         "description\tach.c\tToo many\tdone\tnot yet\t0\t4294967306\n"
                                         "description\tach.d\tPast 64 bits\tdone\tnot yet\t0\t99999999999999999999\n"));
    OpenStore(m_Folder + "/descriptions");
    Authenticate();
    SocialFacade::LoadAchievementDescriptions(LogDescriptions("descriptions"));
    Pump();
    DeliverNextGameCenterCallback();
    // The store keeps no description images: they stay null.
    EXPECT_EQ(Calls{"descriptions([ach.a:First:10 null,ach.b:Second:20 hidden null])"}, TakeCalls());

    // Before sign-in the native load fails: an empty list, then the trigger, both queued.
    OpenStore(m_Folder + "/descriptions");
    GameCenterLoadAchievementDescriptions(LogDescriptions("failed"));
    Pump();
    EXPECT_TRUE(TakeCalls().empty());
    MessageLog().clear();
    DeliverNextGameCenterCallback();
    DeliverNextGameCenterCallback();
    EXPECT_EQ(Calls{"failed([])"}, TakeCalls());
    EXPECT_EQ(1u, MessageLog().size());
}

TEST_F(GameCenterTest, ImagesForIndicesOutsideTheArraysChangeNothing)
{
    GameCenterPlatform::ClearUsers(1);
    GameCenterPlatform::ClearAchievementDescriptions(1);
    pravix::Ref<Tests::ProfileTexture> texture = pravix::New<Tests::ProfileTexture>();
    for (int32_t index : {-1, 1})
    {
        GameCenterPlatform::SetUserImage(texture.Get(), index);
        GameCenterPlatform::SetAchievementDescriptionImage(texture.Get(), index);
    }
    // Two messages for each user image, one for each description image.
    EXPECT_EQ(6u, MessageLog().size());
    EXPECT_EQ(nullptr, GameCenterPlatform::s_Users->Data()[0].Get());
    EXPECT_EQ(nullptr, GameCenterPlatform::s_AchievementDescriptions->Data()[0].Get());

    // In range, the image joins its description, and the trigger hands over the array.
    TessalyEngine::SocialPlatforms::GameCenter::GcAchievementDescriptionData data{};
    data.m_Identifier = pravix::Str("ach");
    GameCenterPlatform::SetAchievementDescription(data, 0);
    texture->width = texture->height = 8;
    GameCenterPlatform::SetAchievementDescriptionImage(texture.Get(), 0);
    GameCenterPlatform::TriggerAchievementDescriptionCallback(LogDescriptions("one"));
    EXPECT_EQ(Calls{"one([ach:null:0 8x8])"}, TakeCalls());
    // A description record outside the array raises.
    TessalyEngine::SocialPlatforms::GameCenter::GcAchievementDescriptionData record{};
    EXPECT_THROW(GameCenterPlatform::SetAchievementDescription(record, 1), pravix::IndexOutOfRangeException*);
}

TEST_F(GameCenterTest, AScoreOfMoreThanThirtyTwoBitsArrivesWhole)
{
    Authenticate();
    Platform()->ReportScore(7, pravix::Str("board"), nullptr);
    Platform()->ReportScore((int64_t(1) << 32) + 5, pravix::Str("board"), nullptr);
    Pump();
    while (QueuedGameCenterCallbackCount() > 0)
        DeliverNextGameCenterCallback();
    TakeCalls();

    const std::string me = SocialFacade::GetLocalUser()->m_ID->ToUTF8();
    Platform()->LoadScores(pravix::Str("board"), LogScores("scores"));
    Pump();
    EXPECT_EQ(Calls{"scores([board:4294967301 rank 1 " + me + "])"}, TakeCalls());
    Platform()->LoadScores(pravix::Str("empty"), LogScores("none"));
    Pump();
    EXPECT_EQ(Calls{"none([])"}, TakeCalls());
}

// A stored number that does not fit its field is a line that does not parse, not the nearest value.
TEST_F(GameCenterTest, AStoredScorePastTheSixtyFourBitRangeIsDropped)
{
    ASSERT_TRUE(ios::WriteFileAtomically(m_Folder + "/scores", "tessaly-game-center 1\n"
                                                               "score\tboard\tG:1\t50\t100\n"
                                                               "score\tboard\tG:9\t99999999999999999999\t100\n"));
    OpenStore(m_Folder + "/scores");
    Authenticate();
    Platform()->LoadScores(pravix::Str("board"), LogScores("scores"));
    Pump();
    EXPECT_EQ(Calls{"scores([board:50 rank 1 G:1])"}, TakeCalls());
}

TEST_F(GameCenterTest, NativeDatesCountSecondsFrom1970)
{
    TessalyEngine::SocialPlatforms::GameCenter::GcAchievementData record{};
    record.m_LastReportedDate = 86400;
    pravix::Ref<TessalyEngine::SocialPlatforms::Achievement> achievement = record.ToAchievement();
    EXPECT_EQ("1970-01-02 00:00:00",
              achievement->m_LastReportedDate.ToString(pravix::Str("yyyy-MM-dd HH:mm:ss"))->ToUTF8());
    record.m_Identifier = pravix::Str("ach");
    record.m_PercentCompleted = 50;
    EXPECT_EQ("ach - 50 - False - False - 1970-01-02 00:00:00", record.ToAchievement()->ToString()->ToUTF8());
}

TEST_F(GameCenterTest, ALeaderboardLoadFillsItsLeaderboardAndReleasesItsRequest)
{
    ASSERT_TRUE(ios::WriteFileAtomically(
        m_Folder + "/board", "tessaly-game-center 1\nplayer\tG:me\tMe\t0\nfriend\tG:1\tAda\n"
                             "score\tboard\tG:1\t50\t100\nscore\tboard\tG:me\t20\t100\nscore\tboard\tG:9\t90\t100\n"));
    OpenStore(m_Folder + "/board");
    Authenticate();

    // A new leaderboard asks for 1 to 10 of all time, user scope 0, no filter.
    pravix::Ref<Leaderboard> fresh = Platform()->CreateLeaderboard();
    EXPECT_EQ(1, fresh->range.from);
    EXPECT_EQ(10, fresh->range.count);
    EXPECT_EQ(2, fresh->timeScope);
    EXPECT_EQ(0, fresh->userScope);
    EXPECT_EQ(0, fresh->m_UserIDs->Length());

    pravix::Ref<Leaderboard> board = Platform()->CreateLeaderboard();
    board->id = pravix::Str("board");
    board->range.count = 2;
    Platform()->LoadLeaderboardScores(board.Get(), LogBool("all"));
    EXPECT_TRUE(Platform()->GetLoading(board.Get()));
    EXPECT_FALSE(Platform()->GetLoading(fresh.Get()));
    Pump();
    EXPECT_FALSE(Platform()->GetLoading(board.Get()));
    EXPECT_EQ(Calls{}, TakeCalls());
    ASSERT_EQ(2, board->m_Scores->Length());
    EXPECT_EQ(90, board->m_Scores->Data()[0]->m_Value);
    EXPECT_EQ(50, board->m_Scores->Data()[1]->m_Value);
    EXPECT_EQ(20, board->m_LocalUserScore->m_Value);
    EXPECT_EQ(3, board->m_LocalUserScore->m_Rank);
    EXPECT_EQ(3u, board->m_MaxRange);
    EXPECT_EQ("board", board->m_Title->ToUTF8());
    DeliverNextGameCenterCallback();
    EXPECT_EQ(Calls{"all(1)"}, TakeCalls());
    // The answer released the native request.
    auto* requests = GameCenterPlatform::s_Leaderboards.Get();
    ASSERT_EQ(1, requests->Count());
    EXPECT_EQ(0, (*requests)[0]->m_InternalLeaderboard);

    // Restricted to players who exist.
    board->m_UserIDs = pravix::Array<pravix::Ref<pravix::String>>::New(1);
    board->m_UserIDs->Data()[0] = pravix::Str("G:1");
    Platform()->LoadLeaderboardScores(board.Get(), LogBool("friend"));
    Pump();
    DeliverNextGameCenterCallback();
    EXPECT_EQ(Calls{"friend(1)"}, TakeCalls());
    ASSERT_EQ(1, board->m_Scores->Length());
    EXPECT_EQ(50, board->m_Scores->Data()[0]->m_Value);

    // Not a leaderboard: an invalid cast.
    EXPECT_THROW(Platform()->GetLoading(pravix::Str("board")), pravix::InvalidCastException*);

    // Disposed of while loading: the callback still answers, the leaderboard is left alone.
    pravix::Ref<Leaderboard> other = Platform()->CreateLeaderboard();
    pravix::Ref<GcLeaderboard> request = pravix::New<GcLeaderboard>(other.Get());
    request->LoadScores(pravix::Str("board"), 1, 1, nullptr, 0, 2, LogBool("disposed"));
    request->Dispose();
    EXPECT_FALSE(request->Loading());
    Pump();
    DeliverNextGameCenterCallback();
    EXPECT_EQ(Calls{"disposed(1)"}, TakeCalls());
    EXPECT_EQ(0, other->m_Scores->Length());
}

TEST_F(GameCenterTest, ADirectCallFromAnotherThreadReachesManagedCode)
{
    std::thread worker(
        []
        { InvokeGameCenterPlatformMethod("ClearUsers", [](ManagedInvocation& invocation) { invocation.AddInt(4); }); });
    worker.join();
    ASSERT_NE(nullptr, GameCenterPlatform::s_Users.Get());
    EXPECT_EQ(4, GameCenterPlatform::s_Users->Length());
}

std::string SystemLogText()
{
    std::ifstream file(ios::SystemLogPath());
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// There are no Game Center screens here: each request is written to the system log and shows nothing.
// The achievements and leaderboard views need a signed-in player; one leaderboard's view does not.
TEST_F(GameCenterTest, ScreenRequestsGoToTheSystemLogAndTheGuardedOnesNeedASignIn)
{
    const std::string achievements = "Game Center achievements view requested";
    const std::string every = "Game Center leaderboard view requested (leaderboard '', time scope 2)";
    const std::string one = "Game Center leaderboard view requested (leaderboard 'board.weekly', time scope 1)";
    size_t before = SystemLogText().size();
    SocialFacade::ShowAchievementsUI();
    Platform()->ShowLeaderboardUI();
    GameCenterPlatform::ShowLeaderboardUIFor(pravix::Str("board.weekly"), 1);
    std::string written = SystemLogText().substr(before);
    EXPECT_EQ(written.find(achievements), std::string::npos) << written;
    EXPECT_EQ(written.find(every), std::string::npos) << written;
    EXPECT_NE(written.find(one), std::string::npos) << written;
    EXPECT_EQ(2u, MessageLog().size()) << "each guarded request says the player is not signed in";

    ASSERT_NO_FATAL_FAILURE(Authenticate());
    before = SystemLogText().size();
    SocialFacade::ShowAchievementsUI();
    Platform()->ShowLeaderboardUI();
    written = SystemLogText().substr(before);
    EXPECT_NE(written.find(achievements), std::string::npos) << written;
    EXPECT_NE(written.find(every), std::string::npos) << written;
    Pump();
    EXPECT_EQ(0u, QueuedGameCenterCallbackCount()) << "a screen answers nothing";
}
} // namespace

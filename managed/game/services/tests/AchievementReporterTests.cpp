#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Cast.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/engine/SocialFacade.h"
#include "managed/engine/Texture2D.h"
#include "managed/game/services/AchievementReporter.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/tests/ServicesTestWorld.h"

namespace Game
{
namespace
{
using TessalyEngine::PlayerPrefs;

// Each test is a first launch: the test world gives each world a Game Center of its own.
class AchievementReporterTest : public ServicesTest
{
protected:
    AchievementReporter* SignedInReporter()
    {
        AchievementReporter* reporter = AchievementReporter::Instance();
        EXPECT_FALSE(log.Contains("MissingMethodException")) << "the reporter is made through its constructor";
        world.Step(5);
        EXPECT_TRUE(TessalyEngine::SocialPlatforms::SocialFacade::GetLocalUser()->IsAuthenticated());
        log.Clear();
        return reporter;
    }

    int Reports()
    {
        world.Step(3);
        return log.Count("AchievementReporter: reported");
    }
};

// The reporter is made on demand by whoever reports first (the gauge, a victory): it must be constructed
// like any added behaviour, not left as raw memory after a missing-constructor error.
TEST_F(AchievementReporterTest, TheReporterMadeOnDemandIsConstructed)
{
    AchievementReporter* reporter = AchievementReporter::Instance();
    EXPECT_FALSE(log.Contains("Default constructor not found"));
    EXPECT_EQ(AchievementReporter::Instance(), reporter);
}

// The player's start registers where Game Center's images come from: the signed-in player has a picture.
TEST_F(AchievementReporterTest, TheSignedInPlayerHasAnImageOfTheEngine)
{
    SignedInReporter();
    auto* image = pravix::As<TessalyEngine::Texture2D>(
        TessalyEngine::SocialPlatforms::SocialFacade::GetLocalUser()->m_Image.Get());
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(76, image->GetWidth());
}

TEST_F(AchievementReporterTest, CountersReportOnceWhenTheyReachTheirThreshold)
{
    AchievementReporter* reporter = SignedInReporter();
    GameDataStore* store = GameDataStore::Instance();
    const int32_t expected[] = {1, 2, 3, 3};
    int reportsAfter[4] = {};
    for (int i = 0; i < 4; i++)
    {
        reporter->CountThirdEvent();
        EXPECT_EQ(store->GetInt(AchievementReporter::ThirdEventCountKey()), expected[i]) << "call " << i + 1;
        reportsAfter[i] = Reports();
    }
    EXPECT_EQ(reportsAfter[1], 0);
    EXPECT_EQ(reportsAfter[2], 1) << "the third call reports";
    EXPECT_EQ(reportsAfter[3], 1) << "and nothing after it";
}

// The platform keeps each achievement's best progress for the process, so only one of these crosses the limit.
TEST_F(AchievementReporterTest, SpendingReportsOnceItsTotalPassesTheLimit)
{
    AchievementReporter* reporter = SignedInReporter();
    GameDataStore* store = GameDataStore::Instance();
    reporter->AddSpending(60000);
    EXPECT_EQ(store->GetInt(AchievementReporter::SpendingKey()), 60000);
    EXPECT_EQ(Reports(), 0);
    reporter->AddSpending(40000);
    EXPECT_EQ(store->GetInt(AchievementReporter::SpendingKey()), 100000);
    EXPECT_EQ(Reports(), 1);
    reporter->AddSpending(5);
    EXPECT_EQ(store->GetInt(AchievementReporter::SpendingKey()), 100000) << "a later call changes nothing";
    EXPECT_EQ(Reports(), 1);
}

TEST_F(AchievementReporterTest, SpendingExactlyTheLimitIsNotPastIt)
{
    AchievementReporter* reporter = SignedInReporter();
    reporter->AddSpending(90000);
    EXPECT_EQ(GameDataStore::Instance()->GetInt(AchievementReporter::SpendingKey()), 90000);
    EXPECT_EQ(Reports(), 0);
}

TEST_F(AchievementReporterTest, ThresholdAndTierReportsGoOutAtFullProgress)
{
    AchievementReporter* reporter = SignedInReporter();
    reporter->ReportWhenAtLeastNine(8);
    EXPECT_EQ(Reports(), 0);
    reporter->ReportWhenAtLeastNine(9);
    EXPECT_EQ(Reports(), 1);

    EXPECT_EQ(AchievementReporter::TierId(6)->ToUTF8(), "");
    EXPECT_EQ(AchievementReporter::TierId(-1)->ToUTF8(), "");
    EXPECT_EQ(AchievementReporter::PlainId(7)->ToUTF8(), "tessaly.achievement07");

    reporter->ReportTier(2);
    reporter->ReportAchievement07();
    world.Step(3);
    log.Clear();
    AchievementReporter::LogAchievements();
    world.Step(3);
    EXPECT_TRUE(log.Contains("[tessaly.tier3, 100, completed]"));
    EXPECT_TRUE(log.Contains("[tessaly.achievement07, 100, completed]"));
    EXPECT_TRUE(log.Contains("[tessaly.atLeastNine, 100, completed]"));
}

// Only the player's own request for the achievements view asks again; once signed in it opens the view.
TEST_F(AchievementReporterTest, ADeclinedSignInIsAskedAgainOnlyWhenThePlayerOpensTheAchievements)
{
    const std::string view = "Game Center achievements view requested";
    PlayerPrefs::SetInt(AchievementReporter::DeclinedKey(), 1);
    AchievementReporter* reporter = AchievementReporter::Instance();
    world.Step(5);
    EXPECT_TRUE(log.Contains("AchievementReporter: showing the completion banner"));
    EXPECT_FALSE(log.Contains("AchievementReporter: asking to sign in"));

    reporter->ShowAchievements();
    EXPECT_EQ(PlayerPrefs::GetInt(AchievementReporter::DeclinedKey(), 1), 0);
    EXPECT_TRUE(log.Contains("AchievementReporter: asking to sign in"));
    world.Step(5);
    EXPECT_EQ(world.SystemLog().find(view), std::string::npos) << "no view before the sign-in";

    world.Step(12 * GameTestWorld::kFramesPerSecond);
    ASSERT_EQ(PlayerPrefs::GetInt(AchievementReporter::AuthenticatedKey(), 0), 1);
    log.Clear();
    reporter->ShowAchievements();
    EXPECT_NE(world.SystemLog().find(view), std::string::npos) << world.SystemLog();
    EXPECT_FALSE(log.Contains("AchievementReporter: asking to sign in"));
}

TEST_F(AchievementReporterTest, SignInIsRememberedAfterItSettles)
{
    AchievementReporter::Instance();
    world.Step(5);
    EXPECT_TRUE(log.Contains("AchievementReporter: asking to sign in"));
    EXPECT_EQ(PlayerPrefs::GetInt(AchievementReporter::AuthenticatedKey(), 0), 0) << "not before its waits";
    world.Step(12 * GameTestWorld::kFramesPerSecond + 5);
    EXPECT_EQ(PlayerPrefs::GetInt(AchievementReporter::AuthenticatedKey(), 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(AchievementReporter::DeclinedKey(), 1), 0);
}
} // namespace
} // namespace Game

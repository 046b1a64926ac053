#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Platform/iOS/AtomicFile.h"
#include "Platform/iOS/RunLoop.h"
#include "Platform/iOS/Services/GameCenterStore.h"
#include "Platform/iOS/SystemClock.h"

namespace
{
// A store of three scores on one board, its local player signed in.
class GameCenterStoreTest : public testing::Test
{
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/tessaly-gamecenterstore-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(folder));
        m_Folder = folder;
        ASSERT_TRUE(ios::WriteFileAtomically(m_Folder + "/store",
                                             "tessaly-game-center 1\nplayer\tG:me\tMe\t0\n"
                                             "score\tboard\tG:1\t50\t100\nscore\tboard\tG:me\t20\t100\n"
                                             "score\tboard\tG:9\t90\t100\n"));
        m_Store = std::make_unique<ios::GameCenterStore>(m_Folder + "/store");
        bool signedIn = false;
        m_Store->Authenticate([&](const ios::GameCenterError* error) { signedIn = error == nullptr; });
        ios::RunLoop::Main().RunPendingCalls();
        ASSERT_TRUE(signedIn);
    }
    void TearDown() override { std::filesystem::remove_all(m_Folder); }

    // The ranks a load of that range answers with.
    std::vector<int> Ranks(int location, int length)
    {
        ios::GameCenterScoreQuery query;
        query.leaderboardIdentifier = "board";
        query.rangeLocation = location;
        query.rangeLength = length;
        std::vector<int> ranks;
        m_Store->LoadScores(query,
                            [&](const ios::GameCenterScorePage& page, const ios::GameCenterError*)
                            {
                                for (const ios::GameCenterScore& score : page.scores)
                                    ranks.push_back(score.rank);
                            });
        ios::RunLoop::Main().RunPendingCalls();
        return ranks;
    }

    std::string m_Folder;
    std::unique_ptr<ios::GameCenterStore> m_Store;
};

// A range reaching past the last rank, even as far as an int reaches, takes the ranks up to the last.
TEST_F(GameCenterStoreTest, ARangeTakesTheRanksItCoversWithoutOverflowing)
{
    struct Case
    {
        int location;
        int length;
        std::vector<int> ranks;
    };
    const Case cases[] = {
        {1, 2, {1, 2}},
        {2, 10, {2, 3}},
        {2, INT_MAX, {2, 3}},
        {INT_MAX, INT_MAX, {}},
        {INT_MIN, INT_MAX, {}},
        {INT_MIN, -1, {}},
        {-1, 4, {1, 2}},
        {1, 0, {}},
        {3, -5, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ranks(c.location, c.length), c.ranks) << c.location << ", " << c.length;
}

uint64_t FixedDate()
{
    return 1767225600123;
}

// Reports are dated by the platform's clock, so that a run on a fixed one keeps the same store every time.
TEST_F(GameCenterStoreTest, ReportsAreDatedByThePlatformClock)
{
    ios::SystemClock::SetSources(&FixedDate, nullptr);
    ios::GameCenterAchievement achievement;
    achievement.identifier = "first";
    achievement.percentComplete = 100.0;
    ios::GameCenterScore score;
    score.leaderboardIdentifier = "board";
    score.value = 99;
    m_Store->ReportAchievements({achievement}, [](const ios::GameCenterError*) {});
    m_Store->ReportScores({score}, [](const ios::GameCenterError*) {});
    ios::RunLoop::Main().RunPendingCalls();
    ios::SystemClock::SetSources(nullptr, nullptr);

    const std::string stored = ios::ReadWholeFile(m_Folder + "/store").value_or("");
    EXPECT_NE(stored.find("achievement\tfirst\t0x1.9p+6\t0\t1767225600\n"), std::string::npos) << stored;
    EXPECT_NE(stored.find("score\tboard\tG:me\t99\t1767225600"), std::string::npos) << stored;
}
} // namespace

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/content/StageClearScreen.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/tests/EnglishTextTables.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

// The fixture's comment table: lines for topics 5, 6, 12, 2 and 13, and three stage lines from 1801 on,
// two of them for stage 0 (one by its default name "Stage") and one for stage 1.
class CommentLines : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadEnglishTextTables();
        flow = pravix::NewObject<GameObject>(Str("Flow"))->AddComponent<FlowController>();
        flow->lowRatio = 0.25f;
        flow->highRatio = 0.75f;
        ContentDatabase::CompletedEntries()->Clear();
    }
    void TearDown() override { ContentDatabase::CompletedEntries()->Clear(); }

    static void Result(int32_t score, int32_t maximum, bool flag1)
    {
        PlayerProfile::Instance()->SetResultScore(score);
        PlayerProfile::Instance()->SetResultScoreMax(maximum);
        PlayerProfile::SetResultFlag1(flag1);
    }
    // The stage and the number of completed entries, whose index is one less.
    static void Place(int32_t stage, int32_t completed)
    {
        GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), stage);
        ContentDatabase::CompletedEntries()->Clear();
        for (int32_t i = 0; i < completed; i++)
            ContentDatabase::CompletedEntries()->Add(Str("Done"));
    }
    static std::set<std::string> Topics()
    {
        std::set<std::string> topics;
        auto* list = StageClearScreen::CollectTopics();
        for (int32_t i = 0; i < list->Count(); i++)
            topics.insert((*list)[i]->ToUTF8());
        return topics;
    }
    static void Raise(int32_t flag, int32_t stage, int32_t entry)
    {
        GameDataStore::Instance()->SetBool(StageClearScreen::FlagKey(flag, stage, entry), true);
    }
    static bool Raised(int32_t flag, int32_t stage, int32_t entry)
    {
        return GameDataStore::Instance()->GetBoolOr(StageClearScreen::FlagKey(flag, stage, entry), false);
    }

    StageClearScreen* MakeScreen()
    {
        GameObject* holder = pravix::NewObject<GameObject>(Str("StageClear"));
        auto* screen = holder->AddComponent<StageClearScreen>();
        // The comments alone: the screen's own start, which fills figures this screen has none of, stays out.
        screen->SetEnabled(false);
        for (int32_t b = 0; b < StageClearScreen::kLineCount; b++)
        {
            GameObject* bubble = pravix::NewObject<GameObject>(Str("Bubble"));
            bubble->GetTransform()->SetParent(holder->GetTransform());
            bubble->SetActive(false);
            GameObject* text = pravix::NewObject<GameObject>(Str("Line"));
            text->GetTransform()->SetParent(bubble->GetTransform());
            screen->commentBubbles->Add(text->AddComponent<UILabel>());
        }
        return screen;
    }
    static int32_t Shown(StageClearScreen* screen)
    {
        int32_t count = 0;
        for (int32_t b = 0; b < screen->commentBubbles->Count(); b++)
            count += (*screen->commentBubbles)[b]->GetTransform()->GetParent()->GetGameObject()->GetActiveSelf();
        return count;
    }

    GameTestWorld world;
    LogCapture log;
    FlowController* flow = nullptr;
};

TEST_F(CommentLines, TheScoreBandsEndJustBelowEachRatioOfTheMaximum)
{
    struct Case
    {
        int32_t score;
        bool flag1;
        const char* topic;
    };
    Place(0, 1);
    for (const Case& c : {Case{49, false, "topic2"}, Case{49, true, "topic1"}, Case{50, false, "topic4"},
                          Case{50, true, "topic3"}, Case{149, false, "topic4"}, Case{150, true, "topic5"}})
    {
        Result(c.score, 200, c.flag1);
        const std::set<std::string> topics = Topics();
        EXPECT_EQ(1u, topics.count(c.topic)) << c.score;
        EXPECT_EQ(1u, topics.count("topic6")) << "the first entry";
        EXPECT_EQ(1u, topics.count("topic12")) << "no fourth flag";
    }
}

TEST_F(CommentLines, UsedFlagsAreClearedTheChancyOnesOnlyWhenTheirChancePassed)
{
    Result(200, 200, false);
    Place(2, 3);
    std::set<bool> firstChance;
    for (int32_t run = 0; run < 24; run++)
    {
        for (int32_t flag = 1; flag <= StageClearScreen::kFlagCount; flag++)
            Raise(flag, 2, 2);
        const std::set<std::string> topics = Topics();
        EXPECT_EQ(0u, topics.count("topic6"));
        EXPECT_EQ(1u, topics.count("topic9"));
        EXPECT_EQ(0u, topics.count("topic10"));
        EXPECT_EQ(0u, topics.count("topic12"));
        EXPECT_EQ(1u, topics.count("topic13"));
        EXPECT_EQ(topics.count("topic7") == 0, Raised(1, 2, 2));
        EXPECT_EQ(0u, topics.count("topic8") * topics.count("topic7"));
        EXPECT_EQ(topics.count("topic11") == 0, Raised(3, 2, 2));
        for (int32_t flag : {2, 4, 5})
            EXPECT_FALSE(Raised(flag, 2, 2)) << flag;
        firstChance.insert(topics.count("topic7") + topics.count("topic8") > 0);
    }
    EXPECT_EQ(2u, firstChance.size()) << "the chance both passes and fails over the runs";

    Place(2, 3);
    const std::set<std::string> unflagged = Topics();
    EXPECT_EQ(1u, unflagged.count("topic10")) << "a later stage without the second flag";
    EXPECT_EQ(0u, unflagged.count("topic7"));
}

TEST_F(CommentLines, FourLinesInFourBubblesASecondApartWithThePlayersLanguageAtEveryFrame)
{
    Result(200, 200, false);
    Place(0, 1);
    Raise(5, 0, 0);
    StageClearScreen* screen = MakeScreen();
    const LanguageId players = LanguageManager::GetLanguage();
    screen->StartCoroutine(screen->MakeCommentRoutine());
    std::vector<int32_t> shownAt;
    for (int32_t frame = 0; frame < 6 * GameTestWorld::kFramesPerSecond; frame++)
    {
        ASSERT_EQ(players, LanguageManager::GetLanguage()) << "frame " << frame;
        const int32_t before = Shown(screen);
        world.Step();
        if (Shown(screen) > before)
            shownAt.push_back(frame);
    }
    ASSERT_EQ(4u, shownAt.size());
    const int32_t scan = 20;
    EXPECT_NEAR(scan + GameTestWorld::kFramesPerSecond, shownAt[0], 2) << "the first line a second after the scan";
    for (size_t i = 1; i < shownAt.size(); i++)
        EXPECT_NEAR(GameTestWorld::kFramesPerSecond, shownAt[i] - shownAt[i - 1], 1);

    // Candidates: the lines of topics 5, 6, 12 and 13 and stage 0's two lines; four of the six, all
    // different, each framed as "[-][-]" + the opening quote + the line with its names filled.
    const std::string framing = "[-][-]\"";
    const std::vector<std::string> starts = {"Clean work.",      "A first step, [ffd040]", "[ffd040]",
                                             "Not one scratch.", "The hills are quiet.",   "The old road waits."};
    std::set<std::string> texts;
    for (int32_t b = 0; b < StageClearScreen::kLineCount; b++)
        texts.insert((*screen->commentBubbles)[b]->GetText()->ToUTF8());
    EXPECT_EQ(4u, texts.size());
    for (const std::string& text : texts)
    {
        ASSERT_EQ(0u, text.rfind(framing, 0)) << text;
        const std::string body = text.substr(framing.size());
        bool known = false;
        for (const std::string& start : starts)
            known = known || body.rfind(start, 0) == 0;
        EXPECT_TRUE(known) << text;
        EXPECT_EQ(std::string::npos, text.find('{')) << "placeholders are filled: " << text;
    }
}

TEST_F(CommentLines, FewerCandidatesThanBubblesShowAsManyLinesAndEndInThePlayersLanguage)
{
    Result(40, 200, false);
    Place(1, 2);
    Raise(4, 1, 1);
    // Topics 2 and 8 or none; no line of topic 2 is written for stage 1, whose one stage line is the only
    // other candidate beside topic 2's.
    StageClearScreen* screen = MakeScreen();
    const LanguageId players = LanguageManager::GetLanguage();
    screen->StartCoroutine(screen->MakeCommentRoutine());
    world.Step(5 * GameTestWorld::kFramesPerSecond);
    EXPECT_EQ(2, Shown(screen));
    EXPECT_EQ(players, LanguageManager::GetLanguage());
    EXPECT_TRUE(GameTestWorld::WaitingCoroutines().empty());
}
} // namespace
} // namespace Game

#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/game/state/GoalResultsPanel.h"
#include "managed/game/state/PartyHealthFloorRule.h"
#include "managed/game/state/RoundLimitRule.h"
#include "managed/game/state/tests/GoalTestWorld.h"
#include "managed/game/uitoolkit/tweens/KiteTweenColor.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
namespace
{
using pravix::Str;
using GoalList = pravix::List<pravix::Ref<ConditionRule>>;

// A results panel of three lines and marks over the current entry's one stage: its heading, then the lines 20
// units apart below it, on a backdrop measured from the heading's top and standing on its bottom edge, 100 units
// below it.
class GoalResultsPanelTest : public ::testing::Test
{
protected:
    static constexpr int32_t kSceneHeight = 100;

    void SetUp() override
    {
        goals = world.OneStageGoals();
        holder = HudFixture::New("Results");
        holder->SetActive(false);
        panel = holder->AddComponent<GoalResultsPanel>();
        panel->continueButton = HudFixture::New("Continue", holder);
        panel->backdrop = HudFixture::New("Backdrop", holder)->AddComponent<KiteSprite>();
        panel->backdrop->SetRawPivot(KitePivot::kTopLeft);
        panel->backdrop->SetHeight(kSceneHeight);
        panel->heading = HudFixture::New("Heading", holder)->AddComponent<UILabel>();
        panel->heading->GetTransform()->SetLocalPosition(TessalyEngine::Vector3(0, -10, 0));
        for (int32_t i = 0; i < 3; i++)
        {
            UILabel* line = HudFixture::New("Line", holder)->AddComponent<UILabel>();
            line->GetTransform()->SetLocalPosition(TessalyEngine::Vector3(0, -30.0f - 20 * i, 0));
            line->SetText(Str("stale"));
            panel->lines->Add(line);
            TessalyEngine::GameObject* mark = HudFixture::New("Mark", holder);
            mark->GetTransform()->SetLocalPosition(TessalyEngine::Vector3(-10, -30.0f - 20 * i, 0));
            panel->checkMarks->Add(mark);
        }
        world.world.Step();
    }

    std::string Line(int32_t i) { return (*panel->lines)[i]->GetText()->ToUTF8(); }
    bool Marked(int32_t i) { return (*panel->checkMarks)[i]->GetActiveSelf(); }

    template <class T> T* AddGoal()
    {
        T* goal = pravix::NewObject<T>();
        goal->key = T::KindName();
        goals->Add(goal);
        return goal;
    }
    ConditionRule* AddHiddenGoal()
    {
        auto* goal = pravix::NewObject<ConditionRule>();
        goal->key = Str("Hidden");
        goals->Add(goal);
        return goal;
    }

    GoalTestWorld world;
    pravix::Ref<GoalList> goals;
    pravix::Ref<TessalyEngine::GameObject> holder;
    pravix::Ref<GoalResultsPanel> panel;
};

TEST_F(GoalResultsPanelTest, AStageWithOneDescribedGoalFillsOneLineAndEmptiesTheRest)
{
    AddGoal<PartyHealthFloorRule>()->percent = 30;
    holder->SetActive(true);
    EXPECT_EQ("- Keep everyone above 30%", Line(0));
    EXPECT_EQ("", Line(1));
    EXPECT_EQ("", Line(2));
    EXPECT_EQ(1, panel->lineCount);
    EXPECT_TRUE(panel->continueButton->GetActiveSelf()) << "no reveal";
}

TEST_F(GoalResultsPanelTest, TheRevealJudgesEachGoalAndMarksTheLineItWasShownOn)
{
    // A goal without a description gets no line; the marks follow the filled lines.
    AddHiddenGoal();
    AddGoal<RoundLimitRule>()->limit = 5;
    world.AddUnit("Ally", 0, 29, 100);
    auto* floor = AddGoal<PartyHealthFloorRule>();
    floor->percent = 30;
    floor->Check();
    world.hub->roundNumber = 5;
    panel->reveal = true;

    holder->SetActive(true);
    EXPECT_EQ("- Win by round 5", Line(0));
    EXPECT_EQ("- Keep everyone above 30%", Line(1));
    EXPECT_EQ("", Line(2)) << "two lines filled still empty the third";
    EXPECT_FALSE(panel->continueButton->GetActiveSelf());
    EXPECT_EQ(0, world.Heard("GoalComplete"));

    ASSERT_TRUE(world.world.StepUntil(
        [&]
        {
            world.Heard("GoalComplete");
            return panel->continueButton->GetActiveSelf();
        },
        HudFixture::Frames(5.0f)));
    EXPECT_TRUE((*goals)[1]->completed) << "the round limit kept is met at the reveal";
    EXPECT_EQ(1, world.Heard("GoalComplete"));
    EXPECT_FALSE(floor->completed);
    EXPECT_TRUE(floor->closed);
    EXPECT_TRUE(Marked(0));
    EXPECT_FALSE(Marked(1));
    EXPECT_FALSE(Marked(2));
}

// The heading names the stage the player counts (the second for stage index 1); the backdrop ends a margin
// below the last filled line, and below the heading when no goal is described.
TEST_F(GoalResultsPanelTest, TheHeadingNamesTheStageAndTheBackdropEndsBelowTheLastLine)
{
    world.entry->goalLists->Add(goals);
    world.hub->stageIndex = 1;
    const int32_t margin = static_cast<int32_t>(GoalResultsPanel::kBackdropMargin);
    struct Case
    {
        int32_t described;
        int32_t height;
    };
    for (const Case& c : {Case{1, 30 + margin}, Case{3, 70 + margin}, Case{0, 10 + margin}})
    {
        goals->Clear();
        for (int32_t i = 0; i < c.described; i++)
            AddGoal<RoundLimitRule>()->limit = 5;
        AddHiddenGoal();
        holder->SetActive(false);
        holder->SetActive(true);
        EXPECT_EQ("Goals of stage 2", panel->heading->GetText()->ToUTF8());
        EXPECT_EQ(c.height, panel->backdrop->GetHeight()) << c.described << " described";
    }
}

// Fewer lines bring the backdrop's top down, not its bottom up: the heading, the lines and their marks come down
// with it, the last filled line (or the heading) stays a margin above the bottom edge, and Continue, which is no
// part of the backdrop, stays put. A later showing of more lines takes them up again.
TEST_F(GoalResultsPanelTest, TheBackdropKeepsItsBottomEdgeAndTheLinesComeDownWithItsTop)
{
    world.entry->goalLists->Add(goals);
    const auto y = [](TessalyEngine::Component* c) { return c->GetTransform()->GetPosition().y; };
    const float bottom = -kSceneHeight;
    const float continueY = panel->continueButton->GetTransform()->GetPosition().y;
    for (int32_t described : {1, 3, 0, 2})
    {
        goals->Clear();
        for (int32_t i = 0; i < described; i++)
            AddGoal<RoundLimitRule>()->limit = 5;
        AddHiddenGoal();
        holder->SetActive(false);
        holder->SetActive(true);
        KiteWidget* backdrop = panel->backdrop;
        EXPECT_FLOAT_EQ(bottom, (*backdrop->GetWorldCorners())[0].y) << described << " described";
        const float top = y(backdrop);
        EXPECT_FLOAT_EQ(top - 10, y(panel->heading)) << described << " described";
        for (int32_t i = 0; i < 3; i++)
        {
            EXPECT_FLOAT_EQ(top - 30 - 20 * i, y((*panel->lines)[i])) << described << " described, line " << i;
            EXPECT_FLOAT_EQ(top - 30 - 20 * i, (*panel->checkMarks)[i]->GetTransform()->GetPosition().y)
                << described << " described, mark " << i;
        }
        UILabel* last = described > 0 ? (*panel->lines)[described - 1].Get() : panel->heading.Get();
        EXPECT_FLOAT_EQ(bottom + GoalResultsPanel::kBackdropMargin, y(last)) << described << " described";
        EXPECT_FLOAT_EQ(continueY, panel->continueButton->GetTransform()->GetPosition().y);
    }
}

TEST_F(GoalResultsPanelTest, AStageWithoutGoalsClosesThePanelAtOnce)
{
    holder->SetActive(true);
    EXPECT_FALSE(holder->GetActiveSelf());
    EXPECT_EQ(1, world.Heard("PanelClose"));
}
} // namespace
} // namespace Game

#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "Runtime/TextRendering/BuiltinFont.h"
#include "Runtime/TextRendering/Font.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/content/MailRecord.h"
#include "managed/game/content/MailStore.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/screens/EpisodeSelectScreen.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/services/tests/RosterMembers.h"
#include "managed/game/services/tests/ServicesTestWorld.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
// A goal whose episode-list line is its text.
class DescribedGoal : public ConditionRule
{
    PRAVIX_OBJECT(DescribedGoal, ConditionRule)
public:
    DescribedGoal() = default;
    pravix::String* GetDescription() override { return text; }
    pravix::Ref<pravix::String> text;
};
} // namespace Game

GAME_CLASS(DescribedGoal, Game::ConditionRule) {}

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

// Five roster members, a flow controller whose offers each test fills, and the screen, inactive until
// Open, with seven member markers starting at x = 40.
class Episodes : public ServicesTest
{
protected:
    Episodes()
    {
        AddDialogCamera();
        PlayerProfile::Instance()->roster->Clear();
        for (int32_t id = 0; id < 5; id++)
            AddPlainMember(id);
        flow = Make<FlowController>("Flow");
        world.Step();
        flow->offers = pravix::NewObject<EpisodeSelectScreen::EntryList>();
        holder = pravix::NewObject<GameObject>(Str("Episodes"));
        holder->SetActive(false);
        screen = holder->AddComponent<EpisodeSelectScreen>();
        screen->titleLabel = Make<UILabel>("Title", holder);
        screen->descriptionLabel = Make<UILabel>("Description", holder);
        screen->rewardLabel = Make<UILabel>("Reward", holder);
        screen->goalLabel = Make<UILabel>("Goals", holder);
        screen->counterLabel = Make<UILabel>("Counter", holder);
        for (int32_t i = 0; i < 7; i++)
            screen->memberMarkers->Add(Make<KiteSprite>("Marker", holder));
        (*screen->memberMarkers)[0]->GetTransform()->SetLocalPosition({40, 5, 0});
        screen->previousArrow = pravix::NewObject<GameObject>(Str("Previous"));
        screen->nextArrow = pravix::NewObject<GameObject>(Str("Next"));
        screen->unreadBadge = pravix::NewObject<GameObject>(Str("Unread"));
        screen->specialMarker = pravix::NewObject<GameObject>(Str("Special"));
    }
    ~Episodes() override
    {
        if (TessalyEngine::Object::IsAlive(MailStore::instance.Get()))
            MailStore::instance->inbox = nullptr;
    }

    ContentEntry* Offer(const char* title)
    {
        auto* entry = Make<ContentEntry>(title);
        entry->title = Str(title);
        flow->offers->Add(entry);
        return entry;
    }
    static void AddGroup(ContentEntry* entry, std::initializer_list<const char*> lines)
    {
        auto* goals = pravix::NewObject<pravix::List<pravix::Ref<ConditionRule>>>();
        for (const char* line : lines)
        {
            auto* goal = pravix::NewObject<DescribedGoal>();
            goal->text = Str(line);
            goals->Add(goal);
        }
        entry->goalLists->Add(goals);
        entry->subEntryCount = entry->goalLists->Count();
    }
    void Open()
    {
        holder->SetActive(true);
        world.Step();
    }
    bool Shown(int32_t marker) { return (*screen->memberMarkers)[marker]->GetGameObject()->GetActiveSelf(); }
    float X(int32_t marker) { return (*screen->memberMarkers)[marker]->GetTransform()->GetLocalPosition().x; }

    pravix::Ref<FlowController> flow;
    pravix::Ref<GameObject> holder;
    pravix::Ref<EpisodeSelectScreen> screen;
};

TEST_F(Episodes, OneEpisodeHidesBothArrowsAndSteppingKeepsIt)
{
    Offer("Only");
    Open();
    EXPECT_FALSE(screen->previousArrow->GetActiveSelf());
    EXPECT_FALSE(screen->nextArrow->GetActiveSelf());
    screen->Next();
    screen->Previous();
    EXPECT_EQ(0, screen->selectedIndex);
    EXPECT_EQ("1 / 1", Text(screen->counterLabel));
    EXPECT_EQ("Only", Text(screen->titleLabel));
}

TEST_F(Episodes, StepsWrapRoundAndTheArrowsShowWhereThereIsMore)
{
    for (const char* title : {"A", "B", "C"})
        Offer(title);
    Open();
    EXPECT_FALSE(screen->previousArrow->GetActiveSelf());
    EXPECT_TRUE(screen->nextArrow->GetActiveSelf());
    screen->Previous();
    EXPECT_EQ("C", Text(screen->titleLabel)) << "previous on the first shows the last";
    EXPECT_EQ("3 / 3", Text(screen->counterLabel));
    EXPECT_TRUE(screen->previousArrow->GetActiveSelf());
    EXPECT_FALSE(screen->nextArrow->GetActiveSelf());
    screen->Next();
    EXPECT_EQ("A", Text(screen->titleLabel));
}

TEST_F(Episodes, ExcludedMembersLeaveNoGapAndTheExtraMarkersFollow)
{
    ContentEntry* entry = Offer("A");
    entry->excludedMembers->Add(1);
    entry->excludedMembers->Add(3);
    entry->pairFlag2 = true;
    Open();
    for (int32_t marker = 0; marker < 7; marker++)
        EXPECT_EQ(marker == 0 || marker == 2 || marker == 4 || marker == 6, Shown(marker)) << marker;
    EXPECT_FLOAT_EQ(40, X(0));
    EXPECT_FLOAT_EQ(32, X(2));
    EXPECT_FLOAT_EQ(24, X(4));
    EXPECT_FLOAT_EQ(16, X(6)) << "the second extra marker takes the next place";
}

TEST_F(Episodes, GoalGroupsWithoutLinesAreSkippedAndTheWalkStaysWithinTheGroupsThereAre)
{
    ContentEntry* none = Offer("None");
    AddGroup(none, {"", ""});
    ContentEntry* some = Offer("Some");
    AddGroup(some, {"Win"});
    AddGroup(some, {""});
    AddGroup(some, {"", "Keep the gate"});
    some->subEntryCount = 5;
    Open();
    EXPECT_EQ("No goals are known", Text(screen->goalLabel));

    screen->Next();
    EXPECT_NE(std::string::npos, Text(screen->goalLabel).find("(1/2)"));
    EXPECT_NE(std::string::npos, Text(screen->goalLabel).find("- Win\n"));
    screen->ShowNextGoalGroup();
    EXPECT_EQ(2, screen->goalGroupIndex) << "the group without lines is passed";
    EXPECT_NE(std::string::npos, Text(screen->goalLabel).find("(2/2)"));
    EXPECT_NE(std::string::npos, Text(screen->goalLabel).find("- Keep the gate\n"));
    EXPECT_EQ(std::string::npos, Text(screen->goalLabel).find("- \n"));
    screen->ShowNextGoalGroup();
    EXPECT_EQ(0, screen->goalGroupIndex) << "a count above the lists wraps at the lists";
}

TEST_F(Episodes, UnreadMailShowsTheBadgeAndRefusesTheStartWithoutSavingOrLoading)
{
    Offer("A");
    MailStore* store = Make<MailStore>("Mail");
    MailStore::instance = store;
    store->inbox = pravix::NewObject<MailStore::MailList>();
    auto* mail = pravix::NewObject<MailRecord>();
    mail->id = Str("mailUnread");
    store->inbox->Add(mail);
    Open();
    EXPECT_TRUE(screen->unreadBadge->GetActiveSelf());

    SceneLoader::targetScene = nullptr;
    GameDataStore::Instance()->SetInt(Str("touched"), 1);
    screen->StartEpisode();
    EXPECT_FALSE(GameDataStore::Instance()->isSaved);
    EXPECT_EQ(nullptr, SceneLoader::targetScene.Get());
}

TEST_F(Episodes, AnEmptyOfferLogsBothStagesAndGoesBack)
{
    const int32_t stage = StageProgress::GetCurrentIndex();
    ExpectLoggedLine(EpisodeSelectScreen::NoOfferText()->ToUTF8() + StageProgress::GetCurrentName()->ToUTF8() +
                     EpisodeSelectScreen::NoOfferNextText()->ToUTF8() + StageProgress::GetName(stage + 1)->ToUTF8());
    Open();
    EXPECT_TRUE(log.Contains("EpisodeSelectScreen: nothing on offer in "));
    EXPECT_FALSE(screen->previousArrow->GetActiveSelf());
    EXPECT_FALSE(screen->nextArrow->GetActiveSelf());
}

// A description as long as the game's is shown whole in the rectangle the scene gives its label.
TEST_F(Episodes, TheDescriptionIsShownWholeInItsScenesRectangle)
{
    const std::string description = "Hold the pass between the cliffs: raiders come at you down its whole length.";
    Offer("A")->description = Str(description.c_str());
    screen->descriptionLabel->trueTypeFont =
        static_cast<TessalyEngine::Font*>(GetOrCreateManagedWrapper(TextRendering::GetBuiltinFont()));
    screen->descriptionLabel->fontSize = 15;
    screen->descriptionLabel->SetDimensions(300, 60);
    Open();
    EXPECT_EQ(300, screen->descriptionLabel->GetWidth());
    EXPECT_EQ(60, screen->descriptionLabel->GetHeight());
    std::string shown = screen->descriptionLabel->GetProcessedText()->ToUTF8();
    for (char& c : shown)
        c = c == '\n' ? ' ' : c;
    EXPECT_EQ(description, shown);
}

// The reward line is followed by the notes line only when the episode has notes: a caption with nothing after
// it is left out.
TEST_F(Episodes, TheNotesLineIsShownOnlyUnderAnEpisodeWithNotes)
{
    ContentEntry* plain = Offer("Plain");
    plain->rewardValue = 40;
    ContentEntry* noted = Offer("Noted");
    noted->rewardValue = 50;
    noted->infoText = Str("The ford floods at dusk");
    Open();
    const std::string reward = Text(screen->rewardLabel);
    EXPECT_EQ(std::string::npos, reward.find('\n')) << reward;
    EXPECT_EQ("40", reward.substr(reward.size() - 2)) << reward;
    screen->Next();
    const std::string both = Text(screen->rewardLabel);
    ASSERT_NE(std::string::npos, both.find('\n')) << both;
    EXPECT_EQ("50", both.substr(both.find('\n') - 2, 2)) << both;
    EXPECT_EQ(": The ford floods at dusk", both.substr(both.rfind(':'))) << both;
}

// Back returns to the panel the flow controller opens its scene with, found by the registry by that name.
TEST_F(Episodes, BackShowsTheFlowControllersStagePanelAndHidesTheScreen)
{
    Offer("A");
    GameObject* root = New(PanelRegistry::RootName()->ToUTF8().c_str());
    GameObject* stage = New(FlowController::StagePanelName()->ToUTF8().c_str(), root);
    stage->AddComponent<KitePanel>();
    holder->GetTransform()->SetParent(root->GetTransform());
    holder->AddComponent<KitePanel>();
    GameObject* registryObject = New("Registry");
    registryObject->SetActive(false);
    registryObject->AddComponent<PanelRegistry>()->initiallyVisible =
        pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
    registryObject->SetActive(true);
    Open();

    screen->Back();
    for (int32_t frame = 0; frame < 60; frame++)
        world.Step();
    EXPECT_TRUE(stage->GetActiveSelf());
    EXPECT_FALSE(holder->GetActiveSelf());
}
} // namespace
} // namespace Game

#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TraitDefinition.h"
#include "managed/game/services/tests/ServicesTestWorld.h"
#include "managed/game/state/MemberInfoPanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;
using TessalyEngine::Object;
using TessalyEngine::Vector3;

GameObject* NewObject(const char* name, GameObject* parent = nullptr)
{
    auto* object = pravix::NewObject<GameObject>(Str(name));
    if (parent != nullptr)
        object->GetTransform()->SetParent(parent->GetTransform());
    return object;
}

// Four roster members named A to D, not started, each with a charge of 3 a round and the actions a test gives it, and
// the panel with five tier rows 40 units apart, its pages and markers.
class MemberInfo : public ServicesTest
{
protected:
    MemberInfo()
    {
        LanguageSettings::preloaded = false;
        LanguageManager::Initialize(10);
        FlowController::FinalStageSwitch = false;
        SetStage(5);
        auto* roster = PlayerProfile::Instance()->roster.Get();
        roster->Clear();
        for (const char* name : {"A", "B", "C", "D"})
        {
            auto* member = Make<TeamMember>("member");
            member->id = roster->Count();
            member->memberName = Str(name);
            member->traitName = Str("Brave");
            member->trait = Make<TraitDefinition>("Trait");
            member->trait->baseCharge = 3;
            member->actor = Make<ActorDefinition>("Actor");
            member->actor->stats = pravix::NewObject<StatBlock>();
            member->equipment = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>>();
            member->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
            // The test's actions stand: a started member would build its own.
            member->SetEnabled(false);
            roster->Add(member);
        }
    }
    ~MemberInfo() override { FlowController::FinalStageSwitch = false; }

    static void SetStage(int32_t stage) { GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), stage); }
    static TeamMember* Member(int32_t index) { return (*PlayerProfile::Instance()->roster)[index]; }

    static ActionScriptBase* Action(int32_t member, const char* name, int32_t tier, bool chosen = false,
                                    int32_t value = 1)
    {
        auto* action = Make<ActionScriptBase>(name);
        action->unlockLevel = tier;
        action->equipped = chosen;
        action->chargeCost = value;
        Member(member)->actions->Add(action);
        return action;
    }

    MemberInfoPanel* Open()
    {
        GameObject* holder = NewObject("MemberInfo");
        holder->SetActive(false);
        panel = holder->AddComponent<MemberInfoPanel>();
        for (pravix::Ref<UILabel>* label :
             {&panel->nameLabel, &panel->traitLabel, &panel->nameLabelB, &panel->attackLabel, &panel->maxValueLabel,
              &panel->chargeLabel, &panel->rateALabel, &panel->rateLabel, &panel->moveLabel, &panel->rateBLabel,
              &panel->actorTitleLabel, &panel->actorInfoLabel, &panel->actorDescriptionLabel,
              &panel->actionDescriptionLabel, &panel->actionNameLabel, &panel->actionValueLabel, &panel->statusLabel})
            *label = Make<UILabel>("Label", holder);
        GameObject* rows = NewObject("Rows", holder);
        for (int32_t row = 0; row < MemberInfoPanel::kTierCount; row++)
        {
            GameObject* rowObject = NewObject("Row", rows);
            rowObject->GetTransform()->SetPosition(Vector3(0, -40.0f * static_cast<float>(row), 0));
            panel->tierRows->Add(rowObject->GetTransform());
            panel->tierMarkers->Add(NewObject("TierMarker", holder));
        }
        panel->iconTemplate = NewObject("Icon");
        panel->iconTemplate->AddComponent<KiteSprite>();
        panel->lockTemplate = NewObject("Lock");
        panel->selectionFrame = Make<KiteSprite>("Frame", rows)->GetTransform();
        panel->selectionMarker = NewObject("Selection", holder)->GetTransform();
        panel->equipButton = NewObject("Equip", holder);
        panel->statsPage = NewObject("Stats", holder);
        panel->actionsPage = NewObject("Actions", holder);
        panel->extraPage = NewObject("Extra", holder);
        holder->SetActive(true);
        world.Step();
        return panel;
    }

    GameObject* Icon(const char* name)
    {
        for (int32_t i = 0; i < panel->icons->Count(); i++)
            if ((*panel->icons)[i]->GetName()->ToUTF8() == name)
                return (*panel->icons)[i];
        return nullptr;
    }
    int32_t Locks()
    {
        TessalyEngine::Transform* rows = (*panel->tierRows)[0]->GetParent();
        int32_t locks = 0;
        for (int32_t i = 0; i < rows->GetChildCount(); i++)
            locks += rows->GetChild(i)->GetGameObject()->GetName()->ToUTF8().rfind("Lock", 0) == 0 ? 1 : 0;
        return locks;
    }

    pravix::Ref<MemberInfoPanel> panel;
};

TEST_F(MemberInfo, TheFinalStageSwitchShowsMemberOneAndTheSameMemberTwiceRefillsNothing)
{
    Open();
    EXPECT_EQ(0, MemberInfoPanel::shownIndex);
    EXPECT_EQ("A - ", Text(panel->nameLabel));
    EXPECT_EQ("3", Text(panel->chargeLabel));

    FlowController::FinalStageSwitch = true;
    panel->ShowMember(3);
    EXPECT_EQ(1, MemberInfoPanel::shownIndex);
    EXPECT_EQ(Member(1), MemberInfoPanel::shownMember.Get());
    EXPECT_EQ("B - ", Text(panel->nameLabelB));

    Member(1)->memberName = Str("Renamed");
    panel->ShowMember(1);
    EXPECT_EQ("B - ", Text(panel->nameLabel)) << "the shown member is not filled again";
}

// The game's own roster: restored from the save as the screen loads, so its members have not started when the
// panel opens, and the actors store no block of bonuses.
TEST_F(MemberInfo, AMemberRestoredInTheScreensFirstFrameShowsWhatItWears)
{
    auto* roster = PlayerProfile::Instance()->roster.Get();
    roster->Clear();
    auto* member = Make<TeamMember>("member");
    member->memberName = Str("Ash");
    member->traitName = Str("Brave");
    member->trait = Make<TraitDefinition>("Trait");
    member->trait->baseMove = 2;
    member->actor = Make<ActorDefinition>("Vanguard");
    member->actor->level = 3;
    roster->Add(member);
    auto* boots = Make<MemberItem>("Boots");
    boots->slot = 4;
    boots->ownerIndex = 0;
    boots->baseStats = pravix::NewObject<StatBlock>();
    boots->baseStats->pointsE = 1;
    PlayerProfile::Instance()->inventory->Add(boots);

    Open();
    EXPECT_EQ("3", Text(panel->moveLabel)) << "the boots count before the member's first frame";
    EXPECT_EQ("0 - 0", Text(panel->attackLabel));
    EXPECT_EQ("Vanguard", Text(panel->actorTitleLabel));
    EXPECT_EQ(1, member->equipment->Count());
    const int32_t actions = member->actions->Count();
    EXPECT_GT(actions, 0) << "its actions are built with its equipment";
    world.Step();
    EXPECT_EQ(1, member->equipment->Count()) << "its start builds the same equipment again";
    EXPECT_EQ(actions, member->actions->Count()) << "and no second copy of its actions";
    EXPECT_EQ(3, member->GetMoveRange());
}

TEST_F(MemberInfo, AtStageTwoTheHigherTiersAreLockedGreyAndTellTheStageThatOpensThem)
{
    SetStage(2);
    Action(0, "Strike", 1, true);
    Action(0, "Guard", 2);
    Action(0, "Storm", 3);
    Open();
    EXPECT_EQ(3, Locks()) << "rows 3 to 5";
    world.Step();
    for (int32_t tier = 0; tier < MemberInfoPanel::kTierCount; tier++)
        EXPECT_EQ(tier < 2, Object::IsAlive((*panel->tierMarkers)[tier].Get())) << tier;

    panel->OnActionsPageClicked();
    ASSERT_NE(nullptr, Icon("Storm"));
    EXPECT_FLOAT_EQ(0.5f, Icon("Storm")->GetComponent<KiteSprite>()->GetColor().r);
    EXPECT_FLOAT_EQ(1.0f, Icon("Guard")->GetComponent<KiteSprite>()->GetColor().r);
    EXPECT_EQ("Strike", panel->selectedName->ToUTF8()) << "the first tier-1 action is selected";
    EXPECT_EQ("Chosen", Text(panel->statusLabel));
    EXPECT_TRUE((*panel->tierMarkers)[0]->GetActiveSelf());
    EXPECT_FALSE((*panel->tierMarkers)[1]->GetActiveSelf()) << "no action of tier 2 is chosen";

    panel->OnActionIconClicked(Str("Storm"));
    EXPECT_EQ("Opens at stage 3", Text(panel->statusLabel));
    EXPECT_FALSE(panel->equipButton->GetActiveSelf());
    panel->OnEquipClicked();
    EXPECT_FALSE((*Member(0)->actions)[2]->equipped) << "a locked action cannot be chosen";
}

TEST_F(MemberInfo, TheValueTextCountsTheRoundsOfCharge)
{
    struct Case
    {
        int32_t value;
        int32_t charge;
        int32_t rounds;
    };
    for (const Case& c : {Case{7, 3, 3}, Case{6, 3, 2}, Case{1, 3, 1}, Case{7, 0, 0}, Case{0, 3, 0}})
        EXPECT_EQ(c.rounds, MemberInfoPanel::RoundsFor(c.value, c.charge)) << c.value << " over " << c.charge;

    Action(0, "Strike", 1, false, 7);
    Action(0, "Mend", 1, false, 1);
    Open();
    panel->OnActionsPageClicked();
    EXPECT_EQ("3 rounds (7)", Text(panel->actionValueLabel));
    panel->OnActionIconClicked(Str("Mend"));
    EXPECT_EQ("1 round (1)", Text(panel->actionValueLabel));
    Member(0)->trait->baseCharge = 0;
    panel->SelectAction(Str("Strike"), false);
    EXPECT_EQ("Ready at once", Text(panel->actionValueLabel)) << "no charge a round";
}

TEST_F(MemberInfo, ChoosingAnActionMovesItsTierMarkerAndDropsTheOtherChoiceOfTheTier)
{
    ActionScriptBase* first = Action(0, "Strike", 1, true);
    ActionScriptBase* second = Action(0, "Lunge", 1);
    Action(0, "_Hidden", 1);
    Open();
    panel->OnActionsPageClicked();
    EXPECT_EQ(nullptr, Icon("_Hidden")) << "a hidden action gets no icon";
    EXPECT_EQ(2, panel->icons->Count());
    EXPECT_FLOAT_EQ(9, Icon("Strike")->GetTransform()->GetLocalPosition().y) << "two icons share the row";
    EXPECT_FLOAT_EQ(-9, Icon("Lunge")->GetTransform()->GetLocalPosition().y);

    panel->OnActionIconClicked(Str("Lunge"));
    EXPECT_TRUE(panel->equipButton->GetActiveSelf());
    panel->OnEquipClicked();
    EXPECT_TRUE(second->equipped);
    EXPECT_FALSE(first->equipped);
    EXPECT_FALSE(panel->equipButton->GetActiveSelf());
    EXPECT_EQ("Chosen", Text(panel->statusLabel));
    EXPECT_FLOAT_EQ(Icon("Lunge")->GetTransform()->GetPosition().y,
                    (*panel->tierMarkers)[0]->GetTransform()->GetPosition().y);
    panel->OnTierClicked(1);
    EXPECT_EQ("Lunge", panel->selectedName->ToUTF8());
}
} // namespace
} // namespace Game

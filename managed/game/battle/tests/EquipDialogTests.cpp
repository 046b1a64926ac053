#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/battle/EquipDialog.h"
#include "managed/game/battle/tests/InterfaceCamera.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/MessageButton.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TraitDefinition.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/ItemCompareView.h"
#include "managed/game/world/tests/CompareViewObjects.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

// Three roster members of ids 0 to 2, each with a slot object one unit further right, and the dialog on
// the result popup with its comparison panel.
class EquipDialogTest : public ::testing::Test
{
protected:
    EquipDialogTest()
    {
        MakeInterfaceCamera();
        FlowController::singleMemberMode = false;
        auto* roster = PlayerProfile::Instance()->roster.Get();
        roster->Clear();
        dialog = Make<EquipDialog>("Result");
        for (int32_t id = 0; id < 3; id++)
        {
            auto* member = Make<TeamMember>("member");
            member->id = id;
            member->memberName = Str("Ann");
            member->actorName = Str("Sage");
            member->trait = Make<TraitDefinition>("Trait");
            member->actor = Make<ActorDefinition>("Actor");
            member->actor->stats = pravix::NewObject<StatBlock>();
            member->equipment = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>>();
            roster->Add(member);
            GameObject* slot = pravix::NewObject<GameObject>(Str("Member"));
            slot->GetTransform()->SetPosition({static_cast<float>(id), 1, 0});
            dialog->memberSlots->Add(slot);
        }
        dialog->memberLabel = Make<UILabel>("Label");
        dialog->marker = pravix::NewObject<GameObject>(Str("Marker"))->GetTransform();
        dialog->cannotEquipNotice = pravix::NewObject<GameObject>(Str("Cannot"));
        dialog->equipButton = pravix::NewObject<GameObject>(Str("Equip"));
        dialog->dialogBody = pravix::NewObject<GameObject>(Str("Body"));
        ItemCompareView* view = MakeCompareView();
        dialog->comparePanel = view;
    }
    ~EquipDialogTest() override { FlowController::singleMemberMode = false; }

    static MemberItem* Item(const char* name, int32_t memberId, int32_t slot)
    {
        auto* item = Make<MemberItem>(name);
        item->memberId = memberId;
        item->slot = slot;
        item->baseStats = pravix::NewObject<StatBlock>();
        // A worn action-slot item grants an action, which the member's statistics read.
        if (slot == MemberItem::kActionSlot)
            item->baseStats->grantedAction = Make<ActionScriptBase>("Granted");
        return item;
    }
    bool Offered() { return dialog->equipButton->GetActiveSelf() && !dialog->cannotEquipNotice->GetActiveSelf(); }

    GameTestWorld world;
    pravix::Ref<EquipDialog> dialog;
};

TEST_F(EquipDialogTest, AnItemForAnyMemberFitsEveryoneAndAnotherOnlyItsOwnMember)
{
    dialog->Open(Item("Cap", MemberItem::kAnyMember, 0));
    for (int32_t i = 0; i < 3; i++)
    {
        dialog->SelectMember(i);
        EXPECT_TRUE(Offered()) << i;
        const TessalyEngine::Vector3 at = dialog->marker->GetTransform()->GetPosition();
        EXPECT_FLOAT_EQ(static_cast<float>(i), at.x);
        EXPECT_FLOAT_EQ(1 - EquipDialog::kMarkerDrop, at.y);
    }
    EXPECT_EQ("Ann - Sage", dialog->memberLabel->GetText()->ToUTF8())
        << "the member's class, as the team setup names it";

    dialog->Open(Item("Bow", 1, 0));
    EXPECT_FALSE(Offered()) << "member 0 cannot use it";
    EXPECT_FALSE(dialog->comparePanel->GetGameObject()->GetActiveSelf());
    dialog->SelectMember(1);
    EXPECT_TRUE(Offered());
    EXPECT_TRUE(dialog->comparePanel->GetGameObject()->GetActiveSelf());
}

TEST_F(EquipDialogTest, EquippingWearsTheItemAndClosesHalfASecondLater)
{
    MemberItem* cap = Item("Cap", MemberItem::kAnyMember, 0);
    dialog->Open(cap);
    dialog->SelectMember(2);
    dialog->Equip();
    EXPECT_EQ(2, cap->ownerIndex);
    EXPECT_FALSE(dialog->dialogBody->GetActiveSelf());
    const int32_t closeFrame =
        static_cast<int32_t>(std::lround(EquipDialog::kCloseSeconds * GameTestWorld::kFramesPerSecond));
    world.Step(closeFrame - 2);
    EXPECT_TRUE(dialog->GetGameObject()->GetActiveSelf());
    world.Step(3);
    EXPECT_FALSE(dialog->GetGameObject()->GetActiveSelf());
}

TEST_F(EquipDialogTest, TheSingleMemberModeFixesMemberOneAndKeepsTheActionSlotToTheAllowedItem)
{
    FlowController::singleMemberMode = true;
    MemberItem* charm = Item("Charm", MemberItem::kAnyMember, MemberItem::kActionSlot);
    dialog->Open(charm);
    EXPECT_EQ(1, dialog->memberIndex);
    dialog->SelectMember(2);
    EXPECT_EQ(1, dialog->memberIndex);
    dialog->Equip();
    EXPECT_EQ(-1, charm->ownerIndex) << "refused";
    EXPECT_TRUE(dialog->dialogBody->GetActiveSelf());

    MemberItem* allowed = Item("Keepsake", MemberItem::kAnyMember, MemberItem::kActionSlot);
    dialog->Open(allowed);
    dialog->Equip();
    EXPECT_EQ(1, allowed->ownerIndex);
    MemberItem* cap = Item("Cap", MemberItem::kAnyMember, 0);
    dialog->Open(cap);
    dialog->Equip();
    EXPECT_EQ(1, cap->ownerIndex) << "other slots equip as ever";
}
// The member slots' buttons and the equip button are authored as message buttons aimed at the dialog.
TEST_F(EquipDialogTest, AuthoredButtonsReachTheMemberChoiceAndTheEquipHandler)
{
    MemberItem* cap = Item("Cap", MemberItem::kAnyMember, 0);
    dialog->Open(cap);
    const auto button = [&](const char* message, int32_t argument)
    {
        auto* made = Make<MessageButton>("Button");
        made->target = dialog->GetGameObject();
        made->messageName = Str(message);
        made->intArgument = argument;
        return made;
    };
    MessageButton* third = button("SelectMember", 2);
    MessageButton* equip = button("Equip", 0);
    world.Step();
    third->OnClick();
    world.Step(2);
    EXPECT_EQ(2, dialog->memberIndex);
    equip->OnClick();
    world.Step(2);
    EXPECT_EQ(2, cap->ownerIndex);
    EXPECT_FALSE(dialog->dialogBody->GetActiveSelf());
}
} // namespace
} // namespace Game

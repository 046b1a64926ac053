#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Collider.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/battle/EquipmentPicker.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TraitDefinition.h"
#include "managed/game/state/MemberInfoPanel.h"
#include "managed/game/uitoolkit/interaction/KiteButtonColor.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/ItemCompareView.h"
#include "managed/game/world/ItemSlotView.h"
#include "managed/game/world/tests/CompareViewObjects.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

// Roster members 0 and 1, member 0 shown, and the picker on an inactive screen under a panel.
class Picker : public ::testing::Test
{
protected:
    Picker() : root(pravix::NewObject<GameObject>(Str("Picker")))
    {
        FlowController::singleMemberMode = false;
        ItemSlotView::Selected = nullptr;
        root->AddComponent<KitePanel>();
        root->SetActive(false);
        auto* roster = PlayerProfile::Instance()->roster.Get();
        roster->Clear();
        PlayerProfile::Instance()->inventory->Clear();
        for (int32_t id = 0; id < 2; id++)
            roster->Add(Member(id));
        MemberInfoPanel::shownMember = (*roster)[0];
        MemberInfoPanel::shownIndex = 0;
        MemberInfoPanel::instance = nullptr;

        picker = root->AddComponent<EquipmentPicker>();
        picker->titleLabel = Add<UILabel>("Title");
        picker->previewAnimation = Animated("Preview");
        picker->slotCursorSprite = Animated("SlotCursor")->GetComponent<KiteSprite>();
        for (const char* group : {"List", "Empty", "NoCompare", "Detail", "Worn"})
            Object(group);
        picker->listGroup = Object("List");
        picker->emptyGroup = Object("Empty");
        picker->noCompareGroup = Object("NoCompare");
        picker->detailGroup = Object("Detail");
        picker->wornGroup = Object("Worn");
        for (int32_t j = 0; j < 3; j++)
        {
            GameObject* button = Object("SlotButton");
            button->AddComponent<KiteButtonColor>();
            New("Frame", button)->AddComponent<KiteSprite>();
            picker->slotButtons->Add(button->GetTransform());
            picker->slotIcons->Add(Add<KiteSprite>("SlotIcon"));
            picker->slotEmptyMarkers->Add(Add<KiteSprite>("SlotEmpty"));
        }
        picker->cursor = Object("Cursor")->GetTransform();
        picker->itemNameLabel = Add<UILabel>("ItemName");
        picker->itemTextLabel = Add<UILabel>("ItemText");
        picker->itemIcon = Add<KiteSprite>("ItemIcon");
        picker->ownerLabel = Add<UILabel>("Owner");
        for (int32_t i = 0; i < EquipmentPicker::kRowCount; i++)
        {
            ItemSlotView* row = Add<ItemSlotView>("Row");
            row->GetGameObject()->AddComponent<TessalyEngine::BoxCollider>();
            row->GetGameObject()->AddComponent<KiteButtonColor>();
            row->Icon = New("Icon", row->GetGameObject())->AddComponent<KiteSprite>();
            row->Background = row->GetGameObject()->AddComponent<KiteSprite>();
            row->KindFrame = New("Frame", row->GetGameObject())->AddComponent<KiteSprite>();
            picker->rowViews->Add(row);
        }
        ItemCompareView* view = MakeCompareView(root);
        picker->compareView = view;
    }
    ~Picker() override
    {
        MemberInfoPanel::shownMember = nullptr;
        MemberInfoPanel::shownIndex = MemberInfoPanel::kNoMember;
        ItemSlotView::Selected = nullptr;
    }

    static TeamMember* Member(int32_t id)
    {
        auto* member = pravix::NewObject<GameObject>(Str("member"))->AddComponent<TeamMember>();
        member->id = id;
        member->memberName = Str("Ann");
        member->traitName = Str("Brave");
        member->actorName = Str("Scout");
        member->trait = pravix::NewObject<GameObject>(Str("Trait"))->AddComponent<TraitDefinition>();
        member->actor = pravix::NewObject<GameObject>(Str("Actor"))->AddComponent<ActorDefinition>();
        member->actor->stats = pravix::NewObject<StatBlock>();
        member->equipment = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>>();
        return member;
    }
    GameObject* Object(const char* name)
    {
        if (TessalyEngine::Transform* found = root->GetTransform()->Find(Str(name)))
            return found->GetGameObject();
        return New(name, root);
    }
    template <class T> T* Add(const char* name) { return New(name, root)->AddComponent<T>(); }
    KiteSpriteAnimation* Animated(const char* name)
    {
        GameObject* holder = New(name, root);
        holder->AddComponent<KiteSprite>();
        return holder->AddComponent<KiteSpriteAnimation>();
    }
    static MemberItem* Owned(const char* name, int32_t order, int32_t memberId = MemberItem::kAnyMember)
    {
        auto* item = pravix::NewObject<GameObject>(Str(name))->AddComponent<MemberItem>();
        item->memberId = memberId;
        item->sortOrder = order;
        item->iconName = Str(name);
        item->baseStats = pravix::NewObject<StatBlock>();
        PlayerProfile::Instance()->inventory->Add(item);
        return item;
    }
    void Open()
    {
        root->SetActive(true);
        world.Step();
    }
    ItemSlotView* Row(int32_t i) { return (*picker->rowViews)[i]; }
    bool Bound(int32_t i) { return Row(i)->Icon->GetGameObject()->GetActiveSelf(); }

    GameTestWorld world;
    pravix::Ref<GameObject> root;
    pravix::Ref<EquipmentPicker> picker;
};

TEST_F(Picker, WithNothingToOfferTheEmptyGroupShowsAndEquippingIsRefused)
{
    Open();
    EXPECT_TRUE(picker->emptyGroup->GetActiveSelf());
    EXPECT_FALSE(picker->listGroup->GetActiveSelf());
    for (int32_t i = 0; i < EquipmentPicker::kRowCount; i++)
        EXPECT_FALSE(Bound(i)) << i;
    EXPECT_EQ(0, picker->selectedRow);
    EXPECT_EQ(Row(0), ItemSlotView::Selected.Get());
    picker->EquipSelected();
    EXPECT_TRUE(MemberInfoPanel::shownMember->equipment->Count() == 0);
}

TEST_F(Picker, TheWornItemShowsWhileNothingIsSelectedAndAHeldItemIsNeverListed)
{
    MemberItem* worn = Owned("Cap", 1);
    MemberInfoPanel::shownMember->Equip(worn);
    Owned("Hood", 2);
    Open();
    EXPECT_EQ(EquipmentPicker::kNoRow, picker->selectedRow);
    EXPECT_TRUE(picker->wornGroup->GetActiveSelf());
    EXPECT_FALSE(picker->detailGroup->GetActiveSelf());
    EXPECT_EQ("Cap", picker->itemIcon->GetSpriteName()->ToUTF8());
    ASSERT_EQ(1, picker->candidates->Count());
    EXPECT_EQ("Hood", (*picker->candidates)[0]->GetGameObject()->GetName()->ToUTF8());
    EXPECT_FALSE((*picker->slotEmptyMarkers)[0]->GetEnabled());
    EXPECT_TRUE((*picker->slotEmptyMarkers)[1]->GetEnabled());
}

TEST_F(Picker, OfMoreThanTwelveTheHighestOrdersShowAndTheSelectionStaysOnTheRows)
{
    for (int32_t order = 0; order < 14; order++)
        Owned(("Item" + std::to_string(order)).c_str(), order);
    Open();
    ASSERT_EQ(14, picker->candidates->Count());
    EXPECT_EQ(13, (*picker->candidates)[0]->sortOrder);
    for (int32_t i = 0; i < EquipmentPicker::kRowCount; i++)
        EXPECT_TRUE(Bound(i)) << i;
    EXPECT_EQ(0, picker->selectedRow);
    picker->SelectRow(12);
    EXPECT_EQ(0, picker->selectedRow) << "the thirteenth candidate has no row";
    picker->SelectRow(11);
    EXPECT_EQ(11, picker->selectedRow);
    picker->EquipSelected();
    EXPECT_EQ(13, picker->candidates->Count()) << "the worn item left the list";
}

TEST_F(Picker, TheItemTextKeepsTheRectangleItsSceneGivesIt)
{
    picker->itemTextLabel->SetDimensions(360, 44);
    Owned("Ward", 1);
    Open();
    ASSERT_EQ(0, picker->selectedRow);
    EXPECT_EQ(360, picker->itemTextLabel->GetWidth());
    EXPECT_EQ(44, picker->itemTextLabel->GetHeight());
}

TEST_F(Picker, AnItemForAnotherMemberIsBrowsedWithoutAComparisonAndRefused)
{
    MemberItem* bow = Owned("Bow", 1, 1);
    Open();
    EXPECT_FALSE(picker->compareView->GetGameObject()->GetActiveSelf());
    EXPECT_TRUE(picker->noCompareGroup->GetActiveSelf());
    picker->EquipSelected();
    EXPECT_EQ(-1, bow->ownerIndex);

    // Showing member 1 instead rebuilds on the next frame, and the bow fits it.
    MemberInfoPanel::shownMember = (*PlayerProfile::Instance()->roster)[1];
    MemberInfoPanel::shownIndex = 1;
    world.Step();
    EXPECT_TRUE(picker->compareView->GetGameObject()->GetActiveSelf());
    picker->EquipSelected();
    EXPECT_EQ(1, bow->ownerIndex);
}

TEST_F(Picker, TheListedIconsAreTintedForTheShownMemberOrTheMemberTheyWereMadeFor)
{
    auto* roster = PlayerProfile::Instance()->roster.Get();
    (*roster)[0]->colour = TessalyEngine::Color(0.8f, 0.1f, 0.1f, 1);
    (*roster)[1]->colour = TessalyEngine::Color(0.1f, 0.2f, 0.9f, 1);
    Owned("Hood", 2);
    Owned("Bow", 1, 1);
    Open();
    ASSERT_TRUE(Bound(0) && Bound(1));
    for (int32_t i = 0; i < 2; i++)
    {
        const TessalyEngine::Color want = (*roster)[i]->GetDisplayColor();
        const TessalyEngine::Color got = Row(i)->Icon->GetColor();
        EXPECT_TRUE(TessalyEngine::Color::Equal(want, got))
            << "row " << i << ": " << got.r << " " << got.g << " " << got.b << ", not the plain white cell";
    }
    EXPECT_TRUE(TessalyEngine::Color::Equal(picker->itemIcon->GetColor(), Row(0)->Icon->GetColor()))
        << "the list and the detail show the selected item alike";
}
} // namespace
} // namespace Game

#include <gtest/gtest.h>

#include "managed/game/screens/duel/tests/DuelTestSupport.h"

namespace Game
{
namespace
{
using pravix::Str;

TEST_F(DuelTest, AFighterWithoutEquipmentHasItsBaseStats)
{
    EXPECT_EQ(3600, fighter->GetAttack());
    EXPECT_EQ(38000, fighter->GetMaxHp());
    EXPECT_EQ(600, fighter->GetDefence());
}

TEST_F(DuelTest, WornItemsRaiseTheStatsByPointsAndFractionsRoundingHalvesToEven)
{
    FighterItem* item = NewItem("Plate", 3);
    item->baseStats->pointsA = 400;
    item->baseStats->percentA = 0.125f;
    item->baseStats->pointsC = 5;
    item->baseStats->percentC = 0.5f;
    fighter->Equip(item);
    EXPECT_EQ(4500, fighter->GetAttack());
    // 605 × 1.5 = 907.5 goes to the even 908.
    EXPECT_EQ(908, fighter->GetDefence());
}

TEST_F(DuelTest, AnEmptySlotGetsOneWornCopyOfItsDefaultItemAndHeldItemsAreKept)
{
    FighterItem* core = NewItem("PlainCore", 2);
    Catalogue({core});
    FighterItem* held = NewItem("Crest", 0, 0);
    FighterItem* spare = NewItem("Spare", 1, -1);
    FighterItem* gloves = NewItem("Gloves", 1, 0);
    profile->inventory->Add(spare);
    profile->inventory->Add(held);
    profile->inventory->Add(gloves);
    for (int32_t slot : {3, 4})
        profile->inventory->Add(NewItem(slot == 3 ? "Boots" : "Charm", slot, 0));

    fighter->FillDefaultEquipment();

    EXPECT_EQ(held, fighter->Equipment->Get(0).Get());
    EXPECT_EQ(gloves, fighter->Equipment->Get(1).Get()) << "an item the fighter does not hold is passed over";
    FighterItem* given = fighter->Equipment->Get(2);
    EXPECT_EQ(Fighter::DefaultItemName(2)->ToUTF8(), given->GetDisplayName()->ToUTF8());
    EXPECT_NE(core, given) << "a copy, not the catalogue's prefab";
    EXPECT_EQ(0, given->ownerIndex);
    EXPECT_EQ(1, profile->CountAvailableItems(Fighter::DefaultItemName(2), true));
}

TEST_F(DuelTest, SlotFourReplacesTheVisualThatSlotOneShowsAndUnwornItemsAreNoLongerHeld)
{
    FighterItem* gloves = NewItem("Gloves", 1);
    gloves->baseStats->attachedPrefab = NewPart("GloveArt");
    FighterItem* charm = NewItem("Charm", 4);
    charm->baseStats->attachedPrefab = NewPart("CharmArt");
    FighterItem* otherCharm = NewItem("OtherCharm", 4);

    fighter->Equip(gloves);
    ASSERT_EQ(Fighter::kPartCount, fighter->Attachments->Count());
    EXPECT_EQ("GloveArt", (*fighter->Attachments)[2]->GetGameObject()->GetName()->ToUTF8());
    fighter->Equip(charm);
    EXPECT_EQ("CharmArt", (*fighter->Attachments)[2]->GetGameObject()->GetName()->ToUTF8());
    EXPECT_EQ(0, charm->ownerIndex);

    fighter->Equip(otherCharm);
    EXPECT_EQ(-1, charm->ownerIndex);
    EXPECT_EQ(nullptr, (*fighter->Attachments)[2].Get()) << "the old visual's position is cleared";
    EXPECT_EQ(otherCharm, fighter->Equipment->Get(4).Get());
    fighter->Equip(nullptr);
    EXPECT_EQ(2, fighter->Equipment->Count());
}

TEST_F(DuelTest, APartDescribesItsDamageRangeBonusDefenceHealAndCooldown)
{
    FighterPart* jab = NewPart("Jab");
    jab->MinFactor = 1.0f;
    jab->MaxFactor = 1.5f;
    jab->PercentValue = 0.1f;
    jab->DefenceBonus = 1.0f;
    jab->heal = 5;
    jab->cooldownLength = 2;
    EXPECT_EQ("Jab", jab->GetDisplayName()->ToUTF8());
    EXPECT_EQ("3600-5400|10|1200|5|2", jab->BuildDescription()->ToUTF8());
    jab->MaxFactor = 1.0f;
    EXPECT_EQ("3600|10|1200|5|2", jab->BuildDescription()->ToUTF8());
}

TEST_F(DuelTest, APartWithoutADamageRangeRollsNothingAndOneWithARangeRollsWithinIt)
{
    FighterPart* guard = NewPart("Guard");
    EXPECT_EQ(0, FighterPart::RollDamage(guard));
    guard->MinFactor = -1.0f;
    guard->MaxFactor = 0.5f;
    EXPECT_EQ(0, FighterPart::RollDamage(guard));
    FighterPart* jab = NewPart("Jab");
    jab->MinFactor = 1.0f;
    jab->MaxFactor = 1.5f;
    for (int32_t i = 0; i < 20; i++)
    {
        const int32_t damage = FighterPart::RollDamage(jab);
        EXPECT_GE(damage, 3600);
        EXPECT_LE(damage, 5400);
    }
}

TEST_F(DuelTest, FighterItemsMapSlotsToRosterMembersAndCraftOnPresenceAlone)
{
    for (auto [slot, member] : {std::pair{0, 2}, {1, 0}, {2, 1}, {3, 4}, {4, 3}, {7, 3}, {-1, 3}})
        EXPECT_EQ(member, FighterItem::MemberForSlot(slot)) << slot;

    FighterItem* item = NewItem("Crown", 0);
    EXPECT_TRUE(item->CanCraft()) << "an empty recipe";
    auto* entry = pravix::NewObject<RecipeEntry>();
    entry->itemName = Str("Material-Ore");
    entry->count = 2;
    item->recipe->Add(entry);
    EXPECT_FALSE(item->CanCraft());
    profile->AdjustItemCount(Str("Material-Ore"), 1);
    EXPECT_TRUE(item->CanCraft()) << "one copy of an ingredient needed twice";
}

TEST_F(DuelTest, AFighterItemWithoutTextsShowsItsObjectNameAndNoDescription)
{
    FighterItem* item = NewItem("Crown", 0);
    item->textKey = Str("crown_missing");
    EXPECT_EQ("Crown", item->GetLocalizedName()->ToUTF8());
    EXPECT_EQ("", item->GetLocalizedDescription()->ToUTF8());
    EXPECT_EQ("Keepsake-Crown", item->GetDisplayName()->ToUTF8());
    item->textKey = pravix::Str("crown");
    EXPECT_EQ("Crown of Thorns", item->GetLocalizedName()->ToUTF8());
}
} // namespace
} // namespace Game

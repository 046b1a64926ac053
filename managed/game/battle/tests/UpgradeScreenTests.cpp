#include <gtest/gtest.h>

#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/battle/UpgradeEntry.h"
#include "managed/game/battle/UpgradeScreen.h"
#include "managed/game/battle/tests/InterfaceCamera.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/MessageButton.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/UpgradeNode.h"
#include "managed/game/uitoolkit/interaction/KiteButtonColor.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::Color;
using TessalyEngine::GameObject;

std::vector<float> Rgb(Color colour)
{
    return {colour.r, colour.g, colour.b};
}

// Upgrades "Forge" and "Mill" whose owner is the profile's upgrade "Smith", offered once "Road" is owned.
class UpgradeTest : public ::testing::Test
{
protected:
    UpgradeTest()
    {
        MakeInterfaceCamera();
        PlayerProfile::Instance()->upgradeNodes = pravix::NewObject<pravix::List<pravix::Ref<UpgradeNode>>>();
        for (const char* name : {"Smith", "Road"})
            PlayerProfile::Instance()->upgradeNodes->Add(
                pravix::NewObject<GameObject>(Str(name))->AddComponent<UpgradeNode>());
        owner = pravix::NewObject<GameObject>(Str("Smith"));
        required = pravix::NewObject<GameObject>(Str("Road"));
    }

    UpgradeEntry* Upgrade(const char* name, int32_t level, int32_t maximum)
    {
        UpgradeEntry* entry = pravix::NewObject<GameObject>(Str(name))->AddComponent<UpgradeEntry>();
        entry->price = 40;
        entry->ownerPrice = 25;
        entry->maxLevel = maximum;
        entry->ownerMaxLevel = 6;
        entry->ownerRef = owner;
        entry->requiredRef = required;
        entry->SetLevel(level);
        return entry;
    }
    // Buys the profile's upgrade of that name (or sells it back), as the upgrades panel does.
    static void Unlock(const char* name, bool unlocked)
    {
        auto* nodes = PlayerProfile::Instance()->upgradeNodes.Get();
        for (int32_t i = 0; i < nodes->Count(); i++)
            if ((*nodes)[i]->GetGameObject()->GetName()->ToUTF8() == name)
                (*nodes)[i]->SetOwned(unlocked);
    }

    GameTestWorld world;
    pravix::Ref<GameObject> owner;
    pravix::Ref<GameObject> required;
};

TEST_F(UpgradeTest, TheFullPriceIsDueBelowHalfTheMaximumAndNothingFromThere)
{
    struct Case
    {
        int32_t level;
        int32_t maximum;
        int32_t cost;
    };
    for (const Case& c : {Case{0, 4, 40}, Case{1, 4, 40}, Case{2, 4, 0}, Case{3, 4, 0}, Case{4, 4, 0}, Case{9, 4, 0},
                          Case{0, 0, 0}, Case{2, 0, 0}})
        EXPECT_EQ(c.cost, Upgrade("Forge", c.level, c.maximum)->GetCost()) << c.level << " of " << c.maximum;

    UpgradeEntry* forge = Upgrade("Forge", 2, 4);
    Unlock("Smith", true);
    EXPECT_EQ(25, forge->GetPrice());
    EXPECT_EQ(6, forge->GetMaxLevel());
    EXPECT_EQ(25, forge->GetCost()) << "2 of 6";
    EXPECT_FALSE(UpgradeEntry::IsUnlocked(pravix::NewObject<GameObject>(Str("Nobody"))));
}

// The screen with two slots, built inactive so that its start loads nothing over them.
class UpgradeScreenTest : public UpgradeTest
{
protected:
    UpgradeScreenTest()
    {
        auto* root = pravix::NewObject<GameObject>(Str("Upgrades"));
        root->AddComponent<KitePanel>();
        root->SetActive(false);
        screen = root->AddComponent<UpgradeScreen>();
        for (int32_t i = 0; i < 2; i++)
        {
            auto* slot = pravix::NewObject<GameObject>(Str("Slot"));
            slot->GetTransform()->SetParent(root->GetTransform());
            slot->AddComponent<MessageButton>();
            screen->slotWidgets->Add(slot->AddComponent<KiteSprite>());
            slot->AddComponent<KiteButtonColor>()->target = slot;
            screen->nameLabels->Add(pravix::NewObject<GameObject>(Str("Name"))->AddComponent<UILabel>());
            screen->levelLabels->Add(pravix::NewObject<GameObject>(Str("Level"))->AddComponent<UILabel>());
        }
        screen->detailName = pravix::NewObject<GameObject>(Str("Title"))->AddComponent<UILabel>();
        screen->detailDescription = pravix::NewObject<GameObject>(Str("Text"))->AddComponent<UILabel>();
        screen->pricePanel = pravix::NewObject<GameObject>(Str("Price"));
        screen->priceLabel = screen->pricePanel->AddComponent<UILabel>();
        screen->lockedHint = pravix::NewObject<GameObject>(Str("Hint"));
        root->SetActive(true);
        world.Step();
    }
    void Show(std::initializer_list<UpgradeEntry*> upgrades)
    {
        auto* list = pravix::NewObject<pravix::List<pravix::Ref<UpgradeEntry>>>();
        for (UpgradeEntry* upgrade : upgrades)
            list->Add(upgrade);
        screen->ShowEntries(list);
    }
    static int32_t Money() { return PlayerProfile::Instance()->GetMaskedValue(); }

    pravix::Ref<UpgradeScreen> screen;
};

TEST_F(UpgradeScreenTest, BuyingSetsTheMaximumGreysTheLevelAndHidesThePrice)
{
    Unlock("Road", true);
    UpgradeEntry* forge = Upgrade("Forge", 1, 4);
    Show({forge, Upgrade("Mill", 0, 4)});
    EXPECT_FALSE(screen->lockedHint->GetActiveSelf()) << "everything is offered";
    PlayerProfile::Instance()->SetMaskedValue(100);
    screen->Buy();
    EXPECT_EQ(100, Money()) << "nothing selected, nothing charged";

    screen->Select(0);
    EXPECT_TRUE(screen->pricePanel->GetActiveSelf());
    EXPECT_EQ("40", screen->priceLabel->GetText()->ToUTF8());
    EXPECT_EQ(Rgb(UpgradeScreen::kStartedColor), Rgb((*screen->levelLabels)[0]->GetColor()));
    screen->Buy();
    EXPECT_EQ(60, Money());
    EXPECT_EQ(4, forge->GetLevel());
    EXPECT_FALSE(screen->pricePanel->GetActiveSelf());
    EXPECT_EQ("4/4", (*screen->levelLabels)[0]->GetText()->ToUTF8());
    EXPECT_EQ(Rgb(UpgradeScreen::kCompleteColor), Rgb((*screen->levelLabels)[0]->GetColor()));

    screen->Select(1);
    EXPECT_EQ(Rgb(Color(1, 1, 1, 1)), Rgb((*screen->slotWidgets)[0]->GetColor())) << "the old selection is cleared";
    EXPECT_EQ(Rgb(UpgradeScreen::kSelectedColor), Rgb((*screen->slotWidgets)[1]->GetColor()));
    PlayerProfile::Instance()->SetMaskedValue(39);
    screen->Buy();
    EXPECT_EQ(39, Money()) << "short of money";
    EXPECT_EQ(0, (*screen->entries)[1]->GetLevel());
}

TEST_F(UpgradeScreenTest, AnUpgradeNotYetOfferedIsHiddenBehindTheHint)
{
    Show({Upgrade("Forge", 0, 4)});
    EXPECT_TRUE(screen->lockedHint->GetActiveSelf());
    EXPECT_FALSE((*screen->slotWidgets)[0]->GetGameObject()->GetActiveSelf());
    EXPECT_FALSE(screen->detailName->GetGameObject()->GetActiveSelf());
}
} // namespace
} // namespace Game

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/CultureInfo.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/MemberItem.h"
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
using TessalyEngine::Color;
using TessalyEngine::GameObject;

std::string FloatText(float value)
{
    return Utf8(pravix::Single::ToString(value, pravix::CultureInfo::InvariantCulture()));
}

// A member with a trait and an actor of no stats, and a comparison panel of eight rows coloured green,
// red and grey.
class CompareView : public ::testing::Test
{
protected:
    CompareView()
    {
        member = Make<TeamMember>("member");
        member->trait = Make<TraitDefinition>("Trait");
        member->trait->baseAttack = 10;
        member->trait->baseMax = 20;
        member->trait->baseRateA = member->trait->baseRateB = member->trait->baseRateC = 0.25f;
        member->actor = Make<ActorDefinition>("Actor");
        member->actor->stats = pravix::NewObject<StatBlock>();
        member->equipment = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>>();
        PlayerProfile::Instance()->roster->Add(member);

        view = MakeCompareView();
        view->betterColor = Color(0, 1, 0, 1);
        view->worseColor = Color(1, 0, 0, 1);
        view->sameColor = Color(0.5f, 0.5f, 0.5f, 1);
    }

    static MemberItem* Item(const char* name, StatBlock* stats)
    {
        auto* item = Make<MemberItem>(name);
        item->memberId = MemberItem::kAnyMember;
        item->slot = 1;
        item->baseStats = stats;
        return item;
    }
    static StatBlock* Stats()
    {
        auto* stats = pravix::NewObject<StatBlock>();
        stats->pointsA = 3;
        stats->pointsE = 1;
        stats->pointsB = -4;
        stats->pointsD = 2;
        stats->rateC = 0.25f;
        stats->rateA = -0.125f;
        stats->rateB = 0.5f;
        return stats;
    }

    std::string Now(int32_t row) { return Utf8((*view->currentLabels)[row]->GetText()); }
    std::string Next(int32_t row) { return Utf8((*view->newLabels)[row]->GetText()); }
    std::string Arrow(int32_t row) { return Utf8((*view->arrowSprites)[row]->GetSpriteName()); }
    bool Coloured(int32_t row, Color colour)
    {
        const Color a = (*view->newLabels)[row]->GetColor();
        const Color b = (*view->nameLabels)[row]->GetColor();
        return a.r == colour.r && a.g == colour.g && a.b == colour.b && b.r == colour.r && b.g == colour.g &&
               b.b == colour.b;
    }

    GameTestWorld world;
    pravix::Ref<TeamMember> member;
    pravix::Ref<ItemCompareView> view;
};

TEST_F(CompareView, AnIdenticalCandidateShowsEveryRowUnchanged)
{
    member->Equip(Item("Worn", Stats()));
    view->Show(member, Item("Candidate", Stats()));
    for (int32_t row = 0; row < ItemCompareView::kRowCount; row++)
    {
        EXPECT_EQ("", Now(row)) << row;
        EXPECT_EQ("ArrowSame", Arrow(row)) << row;
        EXPECT_TRUE(Coloured(row, view->sameColor)) << row;
    }
    EXPECT_EQ(std::to_string(member->GetAttackValue()), Next(0));
    EXPECT_EQ(FloatText(member->GetRateB()), Next(5));
    HoverTooltip* texts = view->GetGameObject()->GetComponent<HoverTooltip>();
    EXPECT_EQ(0u, Utf8(texts->description).rfind("Worn\n", 0)) << Utf8(texts->description);
}

TEST_F(CompareView, WithNothingWornEachRowAddsTheCandidatesFieldAndRowOneKeepsItsValue)
{
    view->Show(member, Item("Candidate", Stats()));
    struct Case
    {
        int32_t row;
        std::string now;
        std::string next;
        const char* arrow;
    };
    const std::string attack = std::to_string(member->GetAttackValue());
    const std::string maximum = std::to_string(member->GetMaxValue());
    const Case cases[] = {
        {0, attack, std::to_string(member->GetAttackValue() + 3), "ArrowUp"},
        {1, "", std::to_string(member->GetGrantedActionValue()), "ArrowSame"},
        {2, std::to_string(member->GetThirdValue()), std::to_string(member->GetThirdValue() + 1), "ArrowUp"},
        {3, maximum, std::to_string(member->GetMaxValue() - 4), "ArrowDown"},
        {4, std::to_string(member->GetScaledStat()), std::to_string(member->GetScaledStat() + 2), "ArrowUp"},
        {5, FloatText(member->GetRateB()), FloatText(member->GetRateB() + 0.25f), "ArrowUp"},
        {6, FloatText(member->GetRateValue()), FloatText(member->GetRateValue() - 0.125f), "ArrowDown"},
        {7, FloatText(member->GetRateA()), FloatText(member->GetRateA() + 0.5f), "ArrowUp"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.now, Now(c.row)) << c.row;
        EXPECT_EQ(c.next, Next(c.row)) << c.row;
        EXPECT_EQ(c.arrow, Arrow(c.row)) << c.row;
    }
    EXPECT_TRUE(Coloured(3, view->worseColor));
    EXPECT_TRUE(Coloured(0, view->betterColor));
    EXPECT_EQ("Empty slot", Utf8(view->GetGameObject()->GetComponent<HoverTooltip>()->title));
}

TEST_F(CompareView, FloatsCompareExactlyAndNothingHappensWithoutAMember)
{
    view->SetFloatRow(0, 0.1f, 0.1000001f);
    EXPECT_EQ("ArrowUp", Arrow(0));
    EXPECT_EQ(FloatText(0.1f), Now(0));
    view->SetFloatRow(1, 0.1f, 0.1f);
    EXPECT_EQ("ArrowSame", Arrow(1));
    view->Show(nullptr, Item("Candidate", Stats()));
    EXPECT_EQ("<null>", Arrow(2)) << "no row is filled";
}
} // namespace
} // namespace Game

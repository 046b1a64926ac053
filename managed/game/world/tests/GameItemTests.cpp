#include <gtest/gtest.h>

#include <initializer_list>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/KindFourItem.h"
#include "managed/game/services/MemberItem.h"

namespace Game
{
namespace
{
class GameItems : public ::testing::Test
{
protected:
    template <class T> T* NewItem(std::initializer_list<int32_t> baseKinds, std::initializer_list<int32_t> extraKinds)
    {
        T* item = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("item"))->AddComponent<T>();
        for (int32_t kind : baseKinds)
            item->baseStatKinds->Add(kind);
        for (int32_t kind : extraKinds)
            item->extraStatKinds->Add(kind);
        return item;
    }

    GameTestWorld world;
};

TEST_F(GameItems, TotalStatsAddTheStatKindsOfMemberItemsOnly)
{
    MemberItem* member = NewItem<MemberItem>({0}, {0});
    StatBlock::ParseInto(member->baseStats, pravix::Str("pointsA@1,"));
    StatBlock::ParseInto(member->rolledStats, pravix::Str("pointsB@2,"));
    EXPECT_EQ("pointsA@16,pointsB@2,", member->GetTotalStats()->ToText()->ToUTF8());
    EXPECT_EQ("pointsA@1,", member->baseStats->ToText()->ToUTF8()) << "the item's own blocks are unchanged";

    MemberItem* actionSlot = NewItem<MemberItem>({0}, {0});
    actionSlot->slot = MemberItem::kActionSlot;
    EXPECT_EQ("pointsA@18,", actionSlot->GetTotalStats()->ToText()->ToUTF8()) << "the action slot takes table B";

    KindFourItem* other = NewItem<KindFourItem>({0}, {});
    other->kind = 4;
    StatBlock::ParseInto(other->rolledStats, pravix::Str("rateA@0.5,"));
    EXPECT_EQ("rateA@0.5,", other->GetTotalStats()->ToText()->ToUTF8());
}

TEST_F(GameItems, ExtraStatsAreKeptUntilAResetAndAnEmptyResultIsNot)
{
    MemberItem* member = NewItem<MemberItem>({4}, {});
    StatBlock* first = member->GetExtraStats();
    EXPECT_EQ(12, first->pointsB);
    member->extraStatKinds->Add(4);
    EXPECT_EQ(first, member->GetExtraStats());
    member->ResetExtraStats();
    EXPECT_EQ(27, member->GetExtraStats()->pointsB);

    GameItem* plain = NewItem<GameItem>({}, {});
    StatBlock* empty = plain->GetExtraStats();
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_NE(empty, plain->GetExtraStats());
}

TEST_F(GameItems, KindColoursFollowTheCategory)
{
    GameItem* item = NewItem<GameItem>({}, {});
    struct Case
    {
        int32_t category;
        TessalyEngine::Color colour;
    };
    for (const Case& c : {Case{0, {0.8f, 0.8f, 0.8f, 1}}, Case{1, {0, 0.7f, 0.31f, 1}}, Case{2, {0.07f, 0.4f, 1, 1}},
                          Case{3, {0.85f, 0, 0.78f, 1}}, Case{4, {1, 0.76f, 0.07f, 1}}, Case{5, {0.1f, 0.1f, 0.1f, 1}}})
    {
        item->category = c.category;
        const TessalyEngine::Color colour = item->GetKindColor();
        EXPECT_TRUE(colour.r == c.colour.r && colour.g == c.colour.g && colour.b == c.colour.b && colour.a == 1)
            << c.category;
    }
    for (int32_t outside : {-1, 6})
    {
        item->category = outside;
        EXPECT_THROW(item->GetKindColor(), pravix::IndexOutOfRangeException*) << outside;
    }
    EXPECT_FALSE(item->HasFixedColor());
    item->ownerIndex = 0;
    EXPECT_TRUE(item->HasFixedColor());
}

TEST_F(GameItems, CastsToTheTwoKindsAndRosterPlacesOfKindFour)
{
    MemberItem* member = NewItem<MemberItem>({}, {});
    KindFourItem* four = NewItem<KindFourItem>({}, {});
    EXPECT_EQ(member, GameItem::AsDerived(member));
    EXPECT_EQ(four, GameItem::AsKindFourItem(four));
    EXPECT_EQ(nullptr, GameItem::AsDerived(nullptr));
    EXPECT_THROW(GameItem::AsDerived(four), pravix::InvalidCastException*);
    EXPECT_THROW(GameItem::AsKindFourItem(NewItem<GameItem>({}, {})), pravix::InvalidCastException*);

    const int32_t places[][2] = {{0, 2}, {1, 0}, {2, 1}, {3, 4}, {4, 3}, {-1, 3}};
    for (const auto& place : places)
        EXPECT_EQ(place[1], KindFourItem::ToRosterIndex(place[0])) << place[0];
}
} // namespace
} // namespace Game

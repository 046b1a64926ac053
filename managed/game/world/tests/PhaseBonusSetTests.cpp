#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/ScenePlayer.h"
#include "managed/game/world/PhaseBonusSet.h"

namespace Game
{
namespace
{
class PhaseBonuses : public ::testing::Test
{
protected:
    PhaseBonuses()
    {
        set = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("bonuses"))->AddComponent<PhaseBonusSet>();
    }
    ~PhaseBonuses() override { ScenePlayer::phase = 0; }

    PhaseBonusEntry* AddEntry()
    {
        auto* entry =
            pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("entry"))->AddComponent<PhaseBonusEntry>();
        set->bonusEntries->Add(entry);
        return entry;
    }

    GameTestWorld world;
    pravix::Ref<PhaseBonusSet> set;
};

TEST_F(PhaseBonuses, EntriesCountOnlyInTheirFlaggedPhases)
{
    EXPECT_EQ(0, set->SumA());
    EXPECT_EQ(0.0f, set->SumF());

    PhaseBonusEntry* always = AddEntry();
    always->valueA = 1;
    always->valueH = 10;
    PhaseBonusEntry* never = AddEntry();
    never->inPhase0 = never->inPhase1 = never->inPhase2 = false;
    never->valueA = 100;
    PhaseBonusEntry* second = AddEntry();
    second->inPhase0 = second->inPhase2 = false;
    second->valueA = 1000;
    second->valueD = 5;

    struct Case
    {
        int32_t phase;
        int32_t sumA;
        int32_t sumD;
        int32_t sumH;
    };
    for (const Case& c :
         {Case{0, 1, 0, 10}, Case{1, 1001, 5, 10}, Case{2, 1, 0, 10}, Case{3, 0, 0, 0}, Case{-1, 0, 0, 0}})
    {
        ScenePlayer::phase = c.phase;
        EXPECT_EQ(c.sumA, set->SumA()) << c.phase;
        EXPECT_EQ(c.sumD, set->SumD()) << c.phase;
        EXPECT_EQ(c.sumH, set->SumH()) << c.phase;
    }
}

TEST_F(PhaseBonuses, EachValueHasItsOwnSumAndFloatsAddInListOrder)
{
    const float values[] = {1e8f, 1.0f, -1e8f};
    for (float value : values)
    {
        PhaseBonusEntry* entry = AddEntry();
        entry->valueB = entry->valueC = entry->valueF = value;
        entry->valueE = 2;
        entry->valueG = 3;
    }
    EXPECT_EQ(0.0f, set->SumB()) << "the 1 is lost beside 1e8 in single precision";
    EXPECT_EQ(0.0f, set->SumC());
    EXPECT_EQ(0.0f, set->SumF());
    EXPECT_EQ(6, set->SumE());
    EXPECT_EQ(9, set->SumG());
}
} // namespace
} // namespace Game

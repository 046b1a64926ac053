#include <gtest/gtest.h>

#include <cmath>

#include "managed/game/actions/BriefSelfEmpowerAction.h"
#include "managed/game/actions/CrowdLeapAction.h"
#include "managed/game/actions/RenewalAuraAction.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/actions/tests/SupportActionFixture.h"
#include "managed/game/state/GridCell.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector2;

class LeapEmpower : public SupportActions
{
protected:
    LeapEmpower()
    {
        for (const char* animation : {"brief_empower", "crowd_leap", "crowd_land", "renewal_aura"})
            AddFrames(animation);
        world.Step();
    }

    // Leaps and checks the landing: a free cell within the spread of the centre, held by the actor now, its
    // old cell free, its action spent.
    void LeapsNear(Vector2 centre)
    {
        actor->acted = false;
        const Vector2 from(actor->cellX, actor->cellY);
        auto* leap = Use<CrowdLeapAction>();
        RunScript(leap);
        const Vector2 landed(actor->cellX, actor->cellY);
        EXPECT_LE(std::fabs(landed.x - centre.x), 3.0f) << landed.x;
        EXPECT_LE(std::fabs(landed.y - centre.y), 3.0f) << landed.y;
        EXPECT_EQ(landed.x, leap->targetCell.x);
        EXPECT_EQ(landed.y, leap->targetCell.y);
        EXPECT_EQ(actor.Get(), UnitAt(landed.x, landed.y));
        EXPECT_EQ(GridCell::kFree, board->cells->Get(from)->kind);
        EXPECT_TRUE(actor->acted);
        TessalyEngine::Object::DestroyImmediate(leap);
    }
};

// The ally on (3, 3) has two party units around it, more than any other unit.
TEST_F(LeapEmpower, CrowdLeapLandsNearTheMostCrowdedUnit)
{
    LeapsNear(Vector2(3, 3));
}

// No party unit anywhere: every count is 0 and the last living unit of the hub's list wins.
TEST_F(LeapEmpower, WithEveryCountZeroTheLastLivingUnitWins)
{
    for (const Vector2& party : {Vector2(3, 3), Vector2(2, 4), Vector2(4, 4)})
        InfoAt(party.x, party.y)->group = 1;
    GridUnit* last = (*hub->units)[hub->units->Count() - 1];
    GridUnit* beforeLast = (*hub->units)[hub->units->Count() - 2];
    last->GetInfo()->health = 0;
    LeapsNear(Vector2(beforeLast->cellX, beforeLast->cellY));
}

TEST_F(LeapEmpower, BriefSelfEmpowerBoostsForOneTurn)
{
    RunScript(Use<BriefSelfEmpowerAction>());
    auto* boost = actor->GetComponent<TimedEffectH>();
    ASSERT_NE(nullptr, boost);
    EXPECT_FLOAT_EQ(2.0f, boost->factor);
    EXPECT_EQ(1, boost->turnsLeft);
    EXPECT_FALSE(boost->isHarmful);
}

// 55 × 0.3 = 16.5 heals 16, never past the maximum.
TEST_F(LeapEmpower, RenewalAuraHealsItsUnitByItsFractionTruncated)
{
    struct
    {
        int32_t health, expected;
    } const cases[] = {{10, 26}, {39, 55}, {50, 55}};
    for (const auto& c : cases)
    {
        Health(4, 4, 55, c.health);
        auto* used = Use<RenewalAuraAction>();
        RunScript(used);
        EXPECT_EQ(c.expected, actor->GetInfo()->health) << c.health;
        TessalyEngine::Object::DestroyImmediate(used);
    }
}

// Each unit of a marked cell, of either side, is drawn to the acting unit for the action's turns; an open
// marked cell is passed over and the acting unit gets nothing.
TEST_F(LeapEmpower, RenewalAuraDrawsTheMarkedCellsUnitsToItsCaster)
{
    for (const Vector2& cell : {Vector2(6, 4), Vector2(4, 5), Vector2(3, 3), Vector2(3, 2)})
        actor->targetCells->Add(cell);
    auto* used = Use<RenewalAuraAction>();
    used->effectTurns = 2;
    RunScript(used);
    world.Step();
    for (const Vector2& cell : {Vector2(6, 4), Vector2(3, 3), Vector2(3, 2)})
    {
        GridUnit* marked = UnitAt(cell.x, cell.y);
        ASSERT_EQ(1, marked->CollectComponents<RenewalEffect>()->Length()) << cell.x << "," << cell.y;
        auto* effect = marked->GetComponent<RenewalEffect>();
        EXPECT_EQ(actor.Get(), effect->provoker.Get());
        EXPECT_TRUE(effect->isHarmful);
        EXPECT_EQ(2, effect->turnsLeft);
        EXPECT_EQ(0, effect->tickPhase);
    }
    EXPECT_EQ(nullptr, actor->GetComponent<RenewalEffect>());
}
} // namespace
} // namespace Game

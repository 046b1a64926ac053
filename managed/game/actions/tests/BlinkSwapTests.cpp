#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "managed/game/actions/BlinkAction.h"
#include "managed/game/actions/SwapPlacesAction.h"
#include "managed/game/actions/ThreatBlinkAction.h"
#include "managed/game/actions/tests/BossFamilyFixture.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/state/UnitAI.h"

namespace Game
{
namespace
{
using Lines = std::vector<std::string>;

class BlinkSwap : public StrikeFamily
{
protected:
    void TearDown() override { ExpectConsistentBoard(*this); }
    BlinkSwap() : StrikeFamily({"@.X", "..b"}) { AddBossPoses(atlas); }

    // The owner and X back on their first cells, by way of the cell between them that no case leaves held.
    void Reset()
    {
        Unit("X")->PlaceOnCell(1, 0);
        owner->PlaceOnCell(0, 0);
        Unit("X")->PlaceOnCell(2, 0);
    }
};

TEST_F(BlinkSwap, TheBlinkShowsTheSlotsVariantOnBothSpawns)
{
    for (const auto& [slot, effect] : {std::pair{3, "blink_effect_1"}, std::pair{4, "blink_effect_2"}})
    {
        GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), slot);
        owner->PlaceOnCell(0, 0);
        EXPECT_EQ(Lines(2, std::string("blink effect ") + effect),
                  StepsOf(Transcript(Use<BlinkAction>(1, 1)), {"blink effect"}))
            << slot;
        EXPECT_EQ((Lines{"..X", ".@b"}), Dump(3, 2)) << slot;
    }
}

struct SwapCase
{
    const char* what;
    float targetX, targetY;
    Lines expected;
};

TEST_F(BlinkSwap, TheSwapNeverPutsTheOtherUnitOnAHeldCell)
{
    const SwapCase cases[] = {
        {"own cell: the two exchange", 0, 0, {"X.@", "..b"}},
        {"an open cell", 1, 1, {"..@", ".Xb"}},
        // The fault: the other unit would have shared a cell with b.
        {"a held cell", 2, 1, {"X.@", "..b"}},
        {"the cell the owner takes", 2, 0, {"X.@", "..b"}},
    };
    for (const SwapCase& c : cases)
    {
        Reset();
        ASSERT_TRUE(Run(Use<SwapPlacesAction>(c.targetX, c.targetY))) << c.what;
        EXPECT_EQ(c.expected, Dump(3, 2)) << c.what;
    }
    Info("X")->group = 0;
    Reset();
    ASSERT_TRUE(Run(Use<SwapPlacesAction>(1, 1)));
    EXPECT_EQ((Lines{"@.X", "..b"}), Dump(3, 2)) << "no computer-side unit: nothing moves";
}

// The threat blink's pick comes back even when nobody scores, and a pick without a threat entry (a unit met
// since the last update) raises nothing.
TEST_F(BlinkSwap, TheThreatBlinkWithoutATargetLeavesTheThreatAsItWas)
{
    GridUnit* b = Unit("b");
    GridUnit* x = Unit("X");
    Info("Owner")->group = 1;
    hub->units->Clear();
    for (GridUnit* unit : {b, owner.Get(), x})
        hub->units->Add(unit);
    hub->partySize = 1;
    auto* ai = owner->GetGameObject()->AddComponent<UnitAI>();
    world.Step();
    if (ai->FindThreatEntry(b) == nullptr)
        ai->AddThreatEntry(b);
    b->GetInfo()->detectable = false;
    const float weight = ai->FindThreatEntry(b)->weight;
    ASSERT_TRUE(Run(Use<ThreatBlinkAction>(0, 0)));
    EXPECT_FLOAT_EQ(weight, ai->FindThreatEntry(b)->weight);
    EXPECT_EQ((Lines{"@.X", "..b"}), Dump(3, 2));

    ai->AddThreat(x, 1);
    EXPECT_EQ(nullptr, ai->FindThreatEntry(x));
}
} // namespace
} // namespace Game

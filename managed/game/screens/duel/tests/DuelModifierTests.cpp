#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "managed/game/screens/duel/DuelModifier.h"
#include "managed/game/screens/duel/tests/DuelTestSupport.h"

namespace Game
{
namespace
{
TEST_F(DuelTest, AModifierDescribesEachQualifyingStatWithItsSignAndDuration)
{
    struct Case
    {
        const char* what;
        std::function<void(DuelModifier*)> fill;
        const char* text;
    };
    const Case cases[] = {
        {"nothing", [](DuelModifier*) {}, ""},
        {"hit chance -0.25", [](DuelModifier* m) { m->hitChance = -0.25f; }, "(-) -25% hit (2 turns)"},
        {"heal and defence", [](DuelModifier* m) { m->healPerTurn = 40, m->defence = -7; },
         "(+) 40hp healed (2 turns)\n(-) -7def (2 turns)"},
        {"damage factor", [](DuelModifier* m) { m->damageFactor = 0.5f; }, "(+) 0.5x power (2 turns)"},
        {"damage per turn -3", [](DuelModifier* m) { m->damagePerTurn = -3; }, ""},
        {"damage per turn 3", [](DuelModifier* m) { m->damagePerTurn = 3; }, "(-) 3hp burn (2 turns)"},
        {"stat H -1", [](DuelModifier* m) { m->statH = -1; }, ""},
        {"stat H 2", [](DuelModifier* m) { m->statH = 2; }, "(-) 2hp thorns (2 turns)"},
        {"stat F -0.1", [](DuelModifier* m) { m->statF = -0.1f; }, "(-) -10% dodge (2 turns)"},
        {"stat F 0.1", [](DuelModifier* m) { m->statF = 0.1f; }, "(-) 10% dodge (2 turns)"},
        {"flags after the stats", [](DuelModifier* m) { m->blocksNewEffects = true, m->detonates = 1, m->defence = 2; },
         "(+) 2def (2 turns)\n(-) shielded (2 turns)\n(-) primed (2 turns)"},
    };
    for (const Case& c : cases)
    {
        auto* modifier = pravix::NewObject<DuelModifier>();
        modifier->turnsLeft = 2;
        c.fill(modifier);
        EXPECT_EQ(c.text, modifier->Describe()->ToUTF8()) << c.what;
    }
}

TEST_F(DuelTest, TheDurationNamesOneOrSeveralTurnsAndNoneForAPermanentModifier)
{
    auto* modifier = pravix::NewObject<DuelModifier>();
    for (auto [turns, text] : {std::pair{1, " (1 turn)"},
                               {2, " (2 turns)"},
                               {99, " (99 turns)"},
                               {100, ""},
                               {DuelModifier::kPermanentTurns, ""}})
    {
        modifier->turnsLeft = turns;
        EXPECT_EQ(text, modifier->GetDurationText()->ToUTF8()) << turns;
    }
}
} // namespace
} // namespace Game

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/CharmEffect.h"
#include "managed/game/effects/tests/EffectBattle.h"

namespace Game
{
// Notes each use: the cell, the group its user counted for and the counter chance of what stood there.
class NotingAction : public ActionScriptBase
{
    PRAVIX_OBJECT(NotingAction, ActionScriptBase)
public:
    NotingAction() = default;

    pravix::Routine MakeActionRoutine(StrikeRecord*) override
    {
        uses.push_back(
            {targetCell.x, targetCell.y, owner->GetGroup(), targetUnit != nullptr ? targetUnit->rateB : -1.0f});
        co_yield nullptr;
    }

    struct Use
    {
        float x, y;
        int32_t group;
        float counter;
    };
    static inline std::vector<Use> uses;
};
} // namespace Game

GAME_CLASS(NotingAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Object;

// A charmed party unit whose action reaches two party units at equal distance, and a computer unit drawn
// to it by 5.
class CharmEffects : public EffectBattle
{
protected:
    CharmEffects()
    {
        NotingAction::uses.clear();
        charmed = Unit("Charmed", 0, 2, 2);
        auto* action = charmed->GetGameObject()->AddComponent<NotingAction>();
        action->owner = charmed;
        // Selecting it marks the two neighbours of the party, the charmed unit's foes for the moment.
        action->range = 1;
        charmed->actions->Add(action);
        first = Unit("First", 0, 2, 3);
        second = Unit("Second", 0, 3, 2);
        first->rateB = second->rateB = 0.6f;
        entry = Threat(Unit("Computer", 1, 9, 9), charmed, 5.0f);
    }

    CharmEffect* Charm(int32_t turns)
    {
        auto* charm = Info(charmed)->AddEffect<CharmEffect>(1, turns, true);
        world.Step();
        return charm;
    }

    pravix::Ref<GridUnit> charmed;
    pravix::Ref<GridUnit> first;
    pravix::Ref<GridUnit> second;
    pravix::Ref<ThreatEntry> entry;
};

TEST_F(CharmEffects, ItsFirstStepOnlyMovesItToTheComputersPartAndTheNextActsThere)
{
    CharmEffect* charm = Charm(5);
    EXPECT_EQ(0, charm->tickPhase);
    EXPECT_FALSE(charm->leaveTurnFlags);
    ASSERT_TRUE(Tick(charm));
    EXPECT_EQ(1, charm->tickPhase);
    EXPECT_TRUE(NotingAction::uses.empty());
    EXPECT_EQ(0, charmed->GetGroup());

    ASSERT_TRUE(Tick(charm));
    ASSERT_EQ(1u, NotingAction::uses.size());
    EXPECT_EQ(2, NotingAction::uses[0].x) << "of two cells at equal distance, the first marked";
    EXPECT_EQ(3, NotingAction::uses[0].y);
    EXPECT_FLOAT_EQ(0, NotingAction::uses[0].counter) << "the attacked unit cannot counter";
    EXPECT_FLOAT_EQ(0.6f, first->rateB) << "and has its chance back after";
    EXPECT_EQ(0, charmed->GetGroup()) << "back on the party's side";
    EXPECT_EQ(0, charm->tickPhase);
    EXPECT_FLOAT_EQ(3.0f, entry->weight);
    EXPECT_TRUE(charmed->done);
}

TEST_F(CharmEffects, ItsTurnsDecideWhetherItActsAndItsEndGivesBackWhatItsActsTook)
{
    struct
    {
        const char* what;
        int32_t turns;
        size_t acts;
    } const cases[] = {
        {"3 turns act once and end at the third step", 3, 1},
        {"2 turns end at the second step without acting", 2, 0},
    };
    for (const auto& c : cases)
    {
        NotingAction::uses.clear();
        CharmEffect* charm = Charm(c.turns);
        for (int32_t step = 0; step < c.turns; step++)
        {
            EXPECT_TRUE(Object::IsAlive(charm)) << c.what << ", step " << step;
            ASSERT_TRUE(Tick(charm)) << c.what;
        }
        EXPECT_FALSE(Object::IsAlive(charm)) << c.what;
        EXPECT_EQ(c.acts, NotingAction::uses.size()) << c.what;
        EXPECT_FLOAT_EQ(5.0f, entry->weight) << c.what;
        EXPECT_EQ(0, charmed->GetGroup()) << c.what;
        EXPECT_FLOAT_EQ(0.6f, first->rateB) << c.what;
    }
}
} // namespace
} // namespace Game

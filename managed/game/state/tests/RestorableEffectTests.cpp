#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/RestorableEffect.h"
#include "managed/game/state/tests/BattleFlowFixture.h"

namespace Game
{
// Counts the runs of its restore routine.
class CountedRestore : public RestorableEffect
{
    PRAVIX_OBJECT(CountedRestore, RestorableEffect)
public:
    CountedRestore() = default;
    pravix::Routine MakeRestoreRoutine() override
    {
        restored++;
        co_return;
    }
    int32_t restored = 0;
};
} // namespace Game

GAME_CLASS(CountedRestore, Game::RestorableEffect) {}

namespace Game
{
namespace
{
using RestoredEffects = BattleFlow;

// Only a unit that the resume puts back on the board brings its effects back: one that was down when the
// battle was saved, or that the record does not know, does not.
TEST_F(RestoredEffects, AResumedBattleRestoresTheEffectsOfTheUnitsItPutsBack)
{
    Draw({".a.A.b"});
    entry->stringLists->Add(pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>());
    entry->goalLists->Add(pravix::NewObject<pravix::List<pravix::Ref<ConditionRule>>>());
    hub->stageIndex = 0;
    CountedRestore* effects[3];
    for (int32_t i = 0; i < 3; i++)
        effects[i] = New("Effect", Unit(i)->GetGameObject())->AddComponent<CountedRestore>();
    world.Step();
    Unit(2)->GetInfo()->health = 0;
    Unit(1)->GetGameObject()->SetActive(false);
    hub->SaveBattle();
    Unit(1)->GetGameObject()->SetActive(true);
    hub->ResumeBattle();
    world.Step();
    EXPECT_EQ(1, effects[0]->restored);
    EXPECT_EQ(0, effects[1]->restored) << "unknown to the record";
    EXPECT_EQ(0, effects[2]->restored) << "down when saved";
}
} // namespace
} // namespace Game

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/GameGenerics.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// Counts the turn and end routines the base's turn step runs.
class CountingEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(CountingEffect, UnitEffectBase)
public:
    CountingEffect() = default;

    pravix::Routine TurnRoutine() override
    {
        turns++;
        co_return;
    }
    pravix::Routine EndRoutine() override
    {
        ends++;
        return UnitEffectBase::EndRoutine();
    }

    int32_t turns = 0;
    int32_t ends = 0;
};
} // namespace Game

GAME_CLASS(CountingEffect, Game::UnitEffectBase) {}

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;
using TessalyEngine::Object;

class EffectBase : public testing::Test
{
protected:
    EffectBase()
    {
        GameObject* object = pravix::NewObject<GameObject>(Str("Unit"));
        unit = object->AddComponent<GridUnit>();
        resolver = object->AddComponent<ActionResolver>();
        ticker = pravix::NewObject<GameObject>(Str("Ticker"))->AddComponent<GridUnit>();
    }

    // One turn step of the effect, run to its end from another object, as the battle's tick does.
    void Tick(UnitEffectBase* effect)
    {
        ticker->StartCoroutine(effect->RunTurn().Get());
        world.Step(2);
    }

    GameTestWorld world;
    pravix::Ref<GridUnit> unit;
    pravix::Ref<ActionResolver> resolver;
    pravix::Ref<GridUnit> ticker;
};

TEST_F(EffectBase, TheTurnsGivenDecideHowManyStepsTheEffectSurvives)
{
    struct
    {
        const char* what;
        int32_t turns;
        bool clearCountdown;
        int32_t ticks, turnRoutines, turnsLeftAfter;
        bool ended;
    } const cases[] = {
        {"-1 never ends", -1, false, 5, 5, 1, false},
        {"1 ends at the first step", 1, false, 1, 0, 0, true},
        {"0 ends at the first step", 0, false, 1, 0, -1, true},
        {"3 runs two turns and ends at the third", 3, false, 3, 2, 0, true},
        {"no countdown over 0 turns still ends", 0, true, 1, 0, 0, true},
    };
    for (const auto& c : cases)
    {
        CountingEffect* effect = resolver->AddEffect<CountingEffect>(1, c.turns, true);
        EXPECT_EQ(c.turns == -1, !effect->countsDown) << c.what;
        if (c.clearCountdown)
            effect->countsDown = false;
        world.Step();
        for (int32_t i = 0; i < c.ticks; i++)
            Tick(effect);
        EXPECT_EQ(c.turnRoutines, effect->turns) << c.what;
        EXPECT_EQ(c.turnsLeftAfter, effect->turnsLeft) << c.what;
        EXPECT_EQ(c.ended ? 1 : 0, effect->ends) << c.what;
        EXPECT_EQ(!c.ended, Object::IsAlive(effect)) << c.what;
        if (Object::IsAlive(effect))
            Object::DestroyImmediate(effect);
    }
}

TEST_F(EffectBase, AnEffectDestroyedBeforeItsStepRunsNothing)
{
    CountingEffect* effect = resolver->AddEffect<CountingEffect>(0, 0, false);
    world.Step();
    Object::DestroyImmediate(effect);
    Tick(effect);
    EXPECT_EQ(0, effect->ends);
    EXPECT_EQ(0, effect->turns);
}

TEST_F(EffectBase, EachAddIsAnEffectOfItsOwnWithAThirtyCharacterIdAndItsUnit)
{
    UnitEffectBase* harmless = GameGenerics::ForwardCallFalse<CountingEffect>(resolver.Get(), 1, 2);
    UnitEffectBase* harmful = GameGenerics::ForwardCallTrue<CountingEffect>(resolver.Get(), 0, 4);
    EXPECT_NE(harmless, harmful);
    EXPECT_EQ(nullptr, harmless->effectId.Get()) << "until its start";
    world.Step();
    std::set<std::string> ids;
    for (UnitEffectBase* effect : {harmless, harmful})
    {
        ASSERT_NE(nullptr, effect->effectId.Get());
        EXPECT_EQ(UnitEffectBase::kIdLength, effect->effectId->Length());
        ids.insert(effect->effectId->ToUTF8());
        EXPECT_EQ(unit.Get(), effect->unit.Get());
        EXPECT_EQ(resolver->GetGameObject(), effect->GetGameObject());
    }
    EXPECT_EQ(2u, ids.size());
    EXPECT_EQ(1, harmless->tickPhase);
    EXPECT_FALSE(harmless->isHarmful);
    EXPECT_EQ(2, harmless->turnsLeft);
    EXPECT_EQ(0, harmful->tickPhase);
    EXPECT_TRUE(harmful->isHarmful);
    EXPECT_EQ(4, harmful->turnsLeft);
    EXPECT_THROW(GameGenerics::ForwardCallFalse<CountingEffect>(static_cast<ActionResolver*>(nullptr), 0, 1),
                 pravix::NullReferenceException*);
}
} // namespace
} // namespace Game

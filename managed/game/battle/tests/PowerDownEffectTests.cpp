#include <gtest/gtest.h>

#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Time.h"
#include "managed/game/effects/PowerDownEffect.h"
#include "managed/game/effects/tests/EffectBattle.h"

namespace Game
{
namespace
{
using TessalyEngine::Object;

class PowerDown : public EffectBattle
{
protected:
    PowerDownEffect* Add(GridUnit* on, float factor)
    {
        PowerDownEffect* effect = on->GetGameObject()->AddComponent<PowerDownEffect>();
        effect->factor = factor;
        world.Step();
        return effect;
    }
};

// The powers drop by the factor, truncated, and come back exactly, where dividing by 1 − factor would lose
// some (5 → 3 → 4) or have nothing to divide by (factor 1).
TEST_F(PowerDown, TakesThePowersAndGivesBackExactlyWhatItTook)
{
    struct Case
    {
        float factor;
        int32_t low, high, lowDuring, highDuring;
    };
    for (const Case& c : {Case{0.3f, 5, 10, 3, 7}, Case{0.3f, 7, 7, 4, 4}, Case{1.0f, 5, 10, 0, 0}})
    {
        GridUnit* unit = Unit("Hero", 0, 2, 2);
        unit->attackValue = c.low;
        unit->attackValueB = c.high;
        PowerDownEffect* effect = Add(unit, c.factor);
        EXPECT_EQ(c.lowDuring, unit->attackValue) << c.factor << " " << c.low;
        EXPECT_EQ(c.highDuring, unit->attackValueB) << c.factor << " " << c.high;
        ASSERT_TRUE(RunToEnd(effect->EndRoutine()));
        EXPECT_EQ(c.low, unit->attackValue) << c.factor << " " << c.low;
        EXPECT_EQ(c.high, unit->attackValueB) << c.factor << " " << c.high;
        EXPECT_FALSE(Object::IsAlive(effect));
        Object::DestroyImmediate(unit->GetGameObject());
    }
}

TEST_F(PowerDown, WithoutAUnitItRemovesItselfAtOnce)
{
    auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Bare"));
    PowerDownEffect* effect = object->AddComponent<PowerDownEffect>();
    effect->factor = 0.5f;
    world.Step();
    EXPECT_FALSE(Object::IsAlive(effect));
}

// The visual beside the model and the sound come 0.2 s after the start, not before.
TEST_F(PowerDown, ItsVisualAndSoundComeAFifthOfASecondAfterTheStart)
{
    // The binary's label folder holds a repeated and a non-prefab entry for the spawner's own tests.
    ExpectLoggedLine("Label effect prefab skipped: Damage");
    ExpectLoggedLine("Label effect prefab skipped: Note");
    GridUnit* unit = Unit("Hero", 0, 2, 2);
    TessalyEngine::Transform* around = unit->body->GetParent();
    const int32_t children = around->GetChildCount();
    Add(unit, 0.3f);
    const int32_t started = TessalyEngine::Time::GetFrameCount();
    ASSERT_TRUE(world.StepUntil([&] { return around->GetChildCount() > children; }, 50));
    const int32_t frames = TessalyEngine::Time::GetFrameCount() - started;
    EXPECT_GE(frames, static_cast<int32_t>(PowerDownEffect::kShowDelay * GameTestWorld::kFramesPerSecond) - 1);
    EXPECT_LE(frames, static_cast<int32_t>(PowerDownEffect::kShowDelay * GameTestWorld::kFramesPerSecond) + 1);
    EXPECT_NE(nullptr, world.Find("power_down")) << "its sound plays";
}
} // namespace
} // namespace Game

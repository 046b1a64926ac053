#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "managed/game/actions/BriefSelfEffectAction.h"
#include "managed/game/actions/BriefSelfMendAction.h"
#include "managed/game/actions/ConfiguredSelfEffectAction.h"
#include "managed/game/actions/MarkedCellsEffectAction.h"
#include "managed/game/actions/SelfEffectAction.h"
#include "managed/game/actions/TargetEffectAction.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/actions/VoicedSelfEffectAction.h"
#include "managed/game/actions/tests/SupportActionFixture.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector2;

class EffectGrants : public SupportActions
{
protected:
    EffectGrants()
    {
        for (const char* animation :
             {"brief_focus", "attack_a", "attack_c", "brief_mend", "target_hex", "cell_mark", "configured_aura"})
            AddFrames(animation);
        world.Step();
    }

    template <class Effect> int32_t Count(GridUnit* unit) { return unit->CollectComponents<Effect>()->Length(); }
};

// The brief guard ticks in phase 0 for a computer unit too, where the plain boost takes the unit's side.
TEST_F(EffectGrants, SelfEffectsTickInTheirPhase)
{
    actor->GetInfo()->group = 1;
    RunScript(Use<BriefSelfEffectAction>());
    RunScript(Use<SelfEffectAction>());
    RunScript(Use<VoicedSelfEffectAction>());
    auto* guard = actor->GetComponent<BriefGuardEffect>();
    auto* boost = actor->GetComponent<TimedEffectH>();
    auto* voiced = actor->GetComponent<RecoveryBoostEffect>();
    ASSERT_NE(nullptr, guard);
    ASSERT_NE(nullptr, boost);
    ASSERT_NE(nullptr, voiced);
    EXPECT_EQ(0, guard->tickPhase);
    EXPECT_EQ(1, guard->turnsLeft);
    EXPECT_FLOAT_EQ(0.15f, guard->evasionBonus);
    EXPECT_FLOAT_EQ(1.0f, guard->counterBonus);
    for (UnitEffectBase* effect : {static_cast<UnitEffectBase*>(boost), static_cast<UnitEffectBase*>(voiced)})
    {
        EXPECT_EQ(1, effect->tickPhase);
        EXPECT_EQ(3, effect->turnsLeft);
        EXPECT_FALSE(effect->isHarmful);
    }
    EXPECT_FLOAT_EQ(0.3f, boost->factor);
    EXPECT_FLOAT_EQ(0.3f, voiced->factor);
}

// −37 × 0.2 = −7.4 heals 7, never past the maximum; then a one-turn boost.
TEST_F(EffectGrants, BriefSelfMendHealsAFifthTruncated)
{
    struct
    {
        int32_t health, expected;
    } const cases[] = {{10, 17}, {33, 37}};
    for (const auto& c : cases)
    {
        Health(4, 4, 37, c.health);
        auto* used = Use<BriefSelfMendAction>();
        RunScript(used);
        EXPECT_EQ(c.expected, actor->GetInfo()->health) << c.health;
        TessalyEngine::Object::DestroyImmediate(used);
    }
    auto* boost = actor->GetComponent<TimedEffectI>();
    ASSERT_NE(nullptr, boost);
    EXPECT_EQ(1, boost->turnsLeft);
    EXPECT_EQ(0, boost->tickPhase);
}

// The aura on the acting unit gets the action's eight settings as they stand, zero when none were stored, and
// ticks in the unit's side.
TEST_F(EffectGrants, ConfiguredSelfEffectHandsOverItsEightSettings)
{
    EffectSettings configured;
    configured.first = 1.5f;
    configured.second = -2.0f;
    configured.third = 3.25f;
    configured.fourth = 7.0f;
    configured.block = TessalyEngine::Vector4(0.1f, -0.2f, 30.0f, 4e-6f);
    const EffectSettings none;
    actor->GetInfo()->group = 1;
    const EffectSettings* const runs[] = {&none, &configured};
    for (const EffectSettings* settings : runs)
    {
        auto* used = Use<ConfiguredSelfEffectAction>();
        if (settings == &configured)
            used->effectSettings = configured;
        RunScript(used);
        auto* auras = actor->CollectComponents<ConfiguredAuraEffect>();
        ASSERT_GE(auras->Length(), 1);
        const ConfiguredAuraEffect* aura = (*auras)[auras->Length() - 1];
        const float given[] = {aura->settings.first,   aura->settings.second,  aura->settings.third,
                               aura->settings.fourth,  aura->settings.block.x, aura->settings.block.y,
                               aura->settings.block.z, aura->settings.block.w};
        const float expected[] = {settings->first,   settings->second,  settings->third,   settings->fourth,
                                  settings->block.x, settings->block.y, settings->block.z, settings->block.w};
        for (size_t i = 0; i < std::size(given); i++)
            EXPECT_EQ(expected[i], given[i]) << "setting " << i;
        EXPECT_EQ(1, aura->tickPhase);
        EXPECT_EQ(3, aura->turnsLeft);
        EXPECT_FALSE(aura->isHarmful);
        TessalyEngine::Object::DestroyImmediate(used);
    }
    EXPECT_EQ(2, Count<ConfiguredAuraEffect>(actor));
}

// The settings are stored data: a copy of the unit carries them.
TEST_F(EffectGrants, ConfiguredSettingsSurviveACopy)
{
    auto* used = Use<ConfiguredSelfEffectAction>();
    used->effectSettings.second = 0.75f;
    used->effectSettings.block.w = -9.5f;
    auto* copy = pravix::As<TessalyEngine::GameObject>(TessalyEngine::Object::Instantiate(actor->GetGameObject()))
                     ->GetComponent<ConfiguredSelfEffectAction>();
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(0.75f, copy->effectSettings.second);
    EXPECT_EQ(-9.5f, copy->effectSettings.block.w);
    EXPECT_EQ(0.0f, copy->effectSettings.first);
}

TEST_F(EffectGrants, TargetEffectGoesOnTheTargetCellsUnit)
{
    RunScript(UseOn<TargetEffectAction>(3, 3));
    auto* effect = UnitAt(3, 3)->GetComponent<TimedEffectI>();
    ASSERT_NE(nullptr, effect);
    EXPECT_EQ(2, effect->turnsLeft);
    EXPECT_EQ(nullptr, actor->GetComponent<TimedEffectI>());
}

// Three occupied marked cells and an open one: six harmful effects, the two of a unit 0.2 s apart; no cells:
// none, and the last second still waited.
TEST_F(EffectGrants, MarkedCellsEffectMarksEveryOccupiedCell)
{
    for (const Vector2& cell : {Vector2(3, 3), Vector2(4, 3), Vector2(6, 4), Vector2(3, 2)})
        actor->targetCells->Add(cell);
    int32_t firstAt = -1;
    int32_t secondAt = -1;
    auto* used = Use<MarkedCellsEffectAction>();
    ended = false;
    used->StartCoroutine(Wait(used->MakeActionRoutine(used->CurrentStrike())).Get());
    world.StepUntil(
        [&]
        {
            GridUnit* first = UnitAt(3, 3);
            if (firstAt < 0 && Count<TimedEffectA>(first) == 1)
                firstAt = world.FramesRun();
            if (secondAt < 0 && Count<StrikeAfterEffect>(first) == 1)
                secondAt = world.FramesRun();
            return ended;
        },
        600);
    ASSERT_TRUE(ended);
    EXPECT_GE(secondAt - firstAt, 11) << "0.2 s apart";
    for (const Vector2& cell : {Vector2(3, 3), Vector2(6, 4), Vector2(3, 2)})
    {
        GridUnit* unit = UnitAt(cell.x, cell.y);
        ASSERT_EQ(1, Count<TimedEffectA>(unit));
        ASSERT_EQ(1, Count<StrikeAfterEffect>(unit));
        auto* hobble = unit->GetComponent<TimedEffectA>();
        auto* exposed = unit->GetComponent<StrikeAfterEffect>();
        EXPECT_EQ(3, hobble->movePenalty);
        EXPECT_FLOAT_EQ(0.5f, exposed->factor);
        EXPECT_TRUE(hobble->isHarmful);
        EXPECT_TRUE(exposed->isHarmful);
        EXPECT_EQ(3, exposed->turnsLeft);
    }

    actor->targetCells->Clear();
    const int32_t frames = RunScript(Use<MarkedCellsEffectAction>());
    EXPECT_EQ(1, Count<TimedEffectA>(UnitAt(3, 3)));
    EXPECT_GE(frames, 60 + 48) << "the mark's 0.8 s and the last 1 s";
}
} // namespace
} // namespace Game

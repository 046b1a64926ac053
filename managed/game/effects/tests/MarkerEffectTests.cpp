#include <gtest/gtest.h>

#include "managed/game/effects/EffectRoles.h"
#include "managed/game/effects/EffectSeal.h"
#include "managed/game/effects/FlashMarkerEffect.h"
#include "managed/game/effects/LinkedSealAEffect.h"
#include "managed/game/effects/LinkedSealBEffect.h"
#include "managed/game/effects/PermanentMarkerAEffect.h"
#include "managed/game/effects/PermanentMarkerHEffect.h"
#include "managed/game/effects/PermanentMarkerJEffect.h"
#include "managed/game/effects/ValueMarkerEffect.h"
#include "managed/game/effects/tests/EffectBattle.h"
#include "managed/game/state/GameContentLists.h"

namespace Game
{
namespace
{
using TessalyEngine::Object;

class MarkerEffects : public EffectBattle
{
protected:
    MarkerEffects() { unit = Unit("Marked", 0, 2, 2); }
    pravix::Ref<GridUnit> unit;
};

TEST_F(MarkerEffects, PermanentMarkersOutlastTheirTurnsUnlessGivenNone)
{
    struct
    {
        const char* what;
        int32_t turns;
        int32_t steps;
        bool present;
    } const cases[] = {
        {"3 turns outlast ten steps", 3, 10, true},
        {"0 turns go at the first step", 0, 1, false},
    };
    for (const auto& c : cases)
    {
        UnitEffectBase* markers[] = {Info(unit)->AddEffect<PermanentMarkerAEffect>(0, c.turns, false),
                                     Info(unit)->AddEffect<PermanentMarkerHEffect>(0, c.turns, false),
                                     Info(unit)->AddEffect<PermanentMarkerJEffect>(0, c.turns, false)};
        world.Step();
        for (UnitEffectBase* marker : markers)
        {
            for (int32_t i = 0; i < c.steps; i++)
                ASSERT_TRUE(Tick(marker)) << c.what;
            EXPECT_EQ(c.present, Object::IsAlive(marker)) << c.what;
            if (Object::IsAlive(marker))
            {
                ASSERT_TRUE(RunToEnd(marker->EndRoutine()));
            }
        }
    }
}

TEST_F(MarkerEffects, TimedMarkersEndByTheirTurnsAndTheValueMarkerShowsItsValue)
{
    auto* flash = Info(unit)->AddEffect<FlashMarkerEffect>(0, 2, false);
    auto* value = Info(unit)->AddEffect<ValueMarkerEffect>(0, 1, false);
    value->value = 0.25f;
    world.Step();
    EXPECT_EQ("Marked at 0.25.", value->GetDescription()->ToUTF8());
    ASSERT_TRUE(Tick(flash));
    ASSERT_TRUE(Tick(value));
    EXPECT_TRUE(Object::IsAlive(flash));
    EXPECT_FALSE(Object::IsAlive(value));
    ASSERT_TRUE(Tick(flash));
    EXPECT_FALSE(Object::IsAlive(flash));
}

TEST_F(MarkerEffects, ALinkedSealEndsItsPartnerOnTheMarkedBearerOrSimplyGoes)
{
    GridUnit* bearer = Unit("SealBearer01", 1, 6, 6);
    auto* partner = Info(bearer)->AddEffect<EffectRoles::SealPartnerA>(1, -1, false);
    auto* otherPartner = Info(bearer)->AddEffect<EffectRoles::SealPartnerB>(1, -1, false);
    auto* untracked = Info(unit)->AddEffect<LinkedSealAEffect>(0, 1, false);
    world.Step();
    ASSERT_TRUE(Tick(untracked));
    EXPECT_FALSE(Object::IsAlive(untracked)) << "a bearer that is not marked";
    EXPECT_TRUE(Object::IsAlive(partner));

    GameContentLists::Instance()->markedUnits->Add(bearer);
    auto* seal = Info(unit)->AddEffect<LinkedSealAEffect>(0, 1, false);
    world.Step();
    ASSERT_TRUE(Tick(seal));
    EXPECT_FALSE(Object::IsAlive(seal));
    EXPECT_FALSE(Object::IsAlive(partner));
    EXPECT_TRUE(Object::IsAlive(otherPartner)) << "only its own partner";

    auto* lonely = Info(unit)->AddEffect<LinkedSealAEffect>(0, 1, false);
    world.Step();
    ASSERT_TRUE(Tick(lonely));
    EXPECT_FALSE(Object::IsAlive(lonely)) << "a bearer without the partner";
    GameContentLists::Instance()->markedUnits->Clear();
}
} // namespace
} // namespace Game

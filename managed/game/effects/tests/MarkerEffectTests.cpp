#include <gtest/gtest.h>

#include "managed/game/effects/EffectRoles.h"
#include "managed/game/effects/EffectSeal.h"
#include "managed/game/effects/FlashMarkerEffect.h"
#include "managed/game/effects/LinkedSealAEffect.h"
#include "managed/game/effects/LinkedSealBEffect.h"
#include "managed/game/effects/PermanentMarkerAEffect.h"
#include "managed/game/effects/PermanentMarkerBEffect.h"
#include "managed/game/effects/PermanentMarkerCEffect.h"
#include "managed/game/effects/PermanentMarkerDEffect.h"
#include "managed/game/effects/PermanentMarkerEEffect.h"
#include "managed/game/effects/PermanentMarkerFEffect.h"
#include "managed/game/effects/PermanentMarkerGEffect.h"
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

template <class Marker> UnitEffectBase* AddMarker(ActionResolver* on, int32_t turns)
{
    return on->AddEffect<Marker>(0, turns, false);
}

class MarkerEffects : public EffectBattle
{
protected:
    MarkerEffects() { unit = Unit("Marked", 0, 2, 2); }
    pravix::Ref<GridUnit> unit;
};

TEST_F(MarkerEffects, PermanentMarkersOutlastTheirTurnsUnlessGivenNoneAndGoAtOnceWhenEnded)
{
    struct Marker
    {
        const char* name;
        UnitEffectBase* (*add)(ActionResolver*, int32_t turns);
        bool defaultIcon;
    };
    const Marker markers[] = {
        {"A", &AddMarker<PermanentMarkerAEffect>, false}, {"B", &AddMarker<PermanentMarkerBEffect>, true},
        {"C", &AddMarker<PermanentMarkerCEffect>, false}, {"D", &AddMarker<PermanentMarkerDEffect>, true},
        {"E", &AddMarker<PermanentMarkerEEffect>, true},  {"F", &AddMarker<PermanentMarkerFEffect>, true},
        {"G", &AddMarker<PermanentMarkerGEffect>, true},  {"H", &AddMarker<PermanentMarkerHEffect>, false},
        {"J", &AddMarker<PermanentMarkerJEffect>, false},
    };
    for (const Marker& m : markers)
    {
        SCOPED_TRACE(m.name);
        UnitEffectBase* lasting = m.add(Info(unit), 3);
        UnitEffectBase* spent = m.add(Info(unit), 0);
        world.Step();
        EXPECT_EQ(m.defaultIcon, *lasting->GetIconName() == *lasting->UnitEffectBase::GetIconName())
            << "the default effect icon";
        ASSERT_TRUE(Tick(spent));
        EXPECT_FALSE(Object::IsAlive(spent)) << "0 turns go at the first step";
        for (int32_t i = 0; i < 10; i++)
            ASSERT_TRUE(Tick(lasting));
        ASSERT_TRUE(Object::IsAlive(lasting)) << "3 turns outlast ten steps";
        ASSERT_TRUE(RunToEnd(lasting->EndRoutine()));
        EXPECT_FALSE(Object::IsAlive(lasting)) << "the end removes the marker at once";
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

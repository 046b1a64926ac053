#include <gtest/gtest.h>

#include <functional>

#include "managed/game/effects/PermanentMarkerBEffect.h"
#include "managed/game/effects/PermanentMarkerCEffect.h"
#include "managed/game/effects/PermanentMarkerDEffect.h"
#include "managed/game/effects/PermanentMarkerEEffect.h"
#include "managed/game/effects/PermanentMarkerFEffect.h"
#include "managed/game/effects/PermanentMarkerGEffect.h"
#include "managed/game/effects/tests/EffectBattle.h"

namespace Game
{
namespace
{
using TessalyEngine::Object;

class PermanentMarkers : public EffectBattle
{
protected:
    PermanentMarkers() { unit = Unit("Marked", 0, 2, 2); }
    pravix::Ref<GridUnit> unit;
};

TEST_F(PermanentMarkers, MarkersBToGOutlastTheirTurnsUnlessGivenNoneAndGoAtOnceWhenEnded)
{
    using Add = std::function<UnitEffectBase*(ActionResolver*, int32_t turns)>;
    struct Marker
    {
        const char* name;
        Add add;
        bool defaultIcon;
    };
    const Marker markers[] = {
        {"B", [](ActionResolver* on, int32_t turns) { return on->AddEffect<PermanentMarkerBEffect>(0, turns, false); },
         true},
        {"C", [](ActionResolver* on, int32_t turns) { return on->AddEffect<PermanentMarkerCEffect>(0, turns, false); },
         false},
        {"D", [](ActionResolver* on, int32_t turns) { return on->AddEffect<PermanentMarkerDEffect>(0, turns, false); },
         true},
        {"E", [](ActionResolver* on, int32_t turns) { return on->AddEffect<PermanentMarkerEEffect>(0, turns, false); },
         true},
        {"F", [](ActionResolver* on, int32_t turns) { return on->AddEffect<PermanentMarkerFEffect>(0, turns, false); },
         true},
        {"G", [](ActionResolver* on, int32_t turns) { return on->AddEffect<PermanentMarkerGEffect>(0, turns, false); },
         true},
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
} // namespace
} // namespace Game

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TraitDefinition.h"
#include "managed/game/state/SceneMarkers.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/world/MemberWalkers.h"
#include "managed/game/world/tests/FrameAtlas.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;
using TessalyEngine::Object;
using TessalyEngine::Vector3;

// The fixture's plaza scene: member walkers (inactive) between end points at x -120 and 120 and a middle
// point at x 30, all at y 4, walking 60 a second, switched off; an object with the idle handlers; one object
// per marker.
class PlazaScene : public ::testing::Test
{
protected:
    PlazaScene()
    {
        GameDataStore::Instance()->NewGame();
        world.LoadScene("Plaza");
    }

    GameTestWorld world;
    LogCapture log;
};

TEST_F(PlazaScene, EachMarkerTypeFindsTheOneObjectThatCarriesItAndTheIdleHandlersRunQuietly)
{
    const std::vector<std::pair<const char*, pravix::RuntimeType*>> markers = {
        {"Marker A", Object::RuntimeTypeOf<MarkerComponentA>()},
        {"Marker B", Object::RuntimeTypeOf<MarkerComponentB>()},
        {"Marker C", Object::RuntimeTypeOf<MarkerComponentC>()},
        {"Marker D", Object::RuntimeTypeOf<MarkerComponentD>()},
        {"Marker E", Object::RuntimeTypeOf<MarkerComponentE>()},
        {"Marker F", Object::RuntimeTypeOf<MarkerComponentF>()},
        {"Marker G", Object::RuntimeTypeOf<MarkerComponentG>()},
        {"Marker H", Object::RuntimeTypeOf<MarkerComponentH>()},
        {"Marker I", Object::RuntimeTypeOf<MarkerComponentI>()},
        {"Idle", Object::RuntimeTypeOf<IdleHandlers>()}};
    for (const auto& [name, type] : markers)
    {
        auto* found = Object::FindObjectsOfType(type);
        ASSERT_EQ(1, found->Length()) << name;
        EXPECT_EQ(name,
                  pravix::Cast<TessalyEngine::Component>((*found)[0].Get())->GetGameObject()->GetName()->ToUTF8());
    }
    world.Step(10);
    EXPECT_EQ(0, log.Count("Exception"));
}

// The walkers take their points and speed from the scene: every walker keeps to y 4 between the end points,
// and rests at the middle point, or 9 either side of it in a pair.
TEST_F(PlazaScene, TheWalkersWalkBetweenTheScenesPointsAndRestAtItsMiddlePoint)
{
    auto* roster = pravix::NewObject<MemberWalkers::MemberList>();
    for (int32_t id = 0; id < 3; id++)
    {
        auto* member = pravix::NewObject<GameObject>(Str("Member"))->AddComponent<TeamMember>();
        member->id = id;
        member->trait = pravix::NewObject<GameObject>(Str("Trait"))->AddComponent<TraitDefinition>();
        member->trait->atlas = MakeFrameAtlas({"walk", "breathe", "idle01", "idle02"});
        roster->Add(member);
    }
    PlayerProfile::Instance()->roster = roster;
    GameObject* holder = world.Find("Walkers");
    ASSERT_NE(nullptr, holder);
    MemberWalkers* walkers = holder->GetComponent<MemberWalkers>();
    ASSERT_FALSE(walkers->GetEnabled()) << "off until the roster is there";
    ASSERT_EQ(60.0f, walkers->walkSpeed);
    walkers->SetEnabled(true);
    world.Step();
    // The guest made at the start gets an appearance to draw, as the game's content would give it.
    TeamMember* guest = (*walkers->extras)[0];
    guest->trait = guest->GetGameObject()->AddComponent<TraitDefinition>();
    guest->trait->atlas = MakeFrameAtlas({"walk", "breathe", "idle01", "idle02"});

    std::map<SpriteView*, std::pair<Vector3, int32_t>> still;
    std::set<long> restXs;
    int32_t walkersSeen = 0;
    for (int32_t frame = 0; frame < 120 * GameTestWorld::kFramesPerSecond; frame++)
    {
        world.Step();
        TessalyEngine::Transform* owner = walkers->GetTransform();
        for (int32_t i = 0; i < owner->GetChildCount(); i++)
        {
            SpriteView* view = owner->GetChild(i)->GetComponent<SpriteView>();
            if (view == nullptr)
                continue;
            const Vector3 at = view->GetTransform()->GetLocalPosition();
            ASSERT_NEAR(4.0f, at.y, 1e-4f) << "frame " << frame;
            ASSERT_LE(std::abs(at.x), 120.0f + MemberWalkers::kPairSpacing + 1e-3f) << "frame " << frame;
            auto [entry, added] = still.try_emplace(view, at, 0);
            walkersSeen += added ? 1 : 0;
            entry->second.second = Vector3::Equal(entry->second.first, at) ? entry->second.second + 1 : 0;
            entry->second.first = at;
            if (entry->second.second > GameTestWorld::kFramesPerSecond)
                restXs.insert(std::lround(at.x));
        }
    }
    EXPECT_GE(walkersSeen, 3);
    ASSERT_FALSE(restXs.empty());
    for (long x : restXs)
        EXPECT_TRUE(x == 30 || x == 21 || x == 39) << "rested at " << x;
    EXPECT_EQ(0, log.Count("Exception"));
}
} // namespace
} // namespace Game

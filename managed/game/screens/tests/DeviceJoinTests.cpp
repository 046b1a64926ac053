#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Material.h"
#include "managed/engine/MeshRenderer.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Shader.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/input/HelmControlType.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmManager.h"
#include "managed/game/screens/DeviceJoin.h"

namespace Game
{
// A controller with the four action buttons the test holds.
class JoinPad : public HelmDevice
{
    PRAVIX_OBJECT(JoinPad, HelmDevice)
public:
    JoinPad() : HelmDevice(pravix::Str("Join Pad"))
    {
        for (int32_t code = 1; code <= 18; code++)
            AddControl(code, HelmControlTypeName(code));
    }
    void Update(uint64_t tick, float) override
    {
        for (int32_t code = 15; code <= 18; code++)
            FeedValue(code, held.count(code) != 0 ? 1.0f : 0.0f, tick);
    }
    std::set<int32_t> held;
};
} // namespace Game

GAME_CLASS(JoinPad, Game::HelmDevice) {}

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::Color;
using TessalyEngine::GameObject;
using TessalyEngine::Object;
using TessalyEngine::Vector3;

std::string Text(Vector3 v)
{
    return std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.z);
}
std::string Text(Color c)
{
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + " " + std::to_string(c.a);
}

class DeviceJoinTest : public ::testing::Test
{
protected:
    DeviceJoinTest()
    {
        pravix::NewObject<GameObject>(Str("Input"))->AddComponent<HelmManager>();
        detachHandlersBefore = HelmInputManager::DeviceDetached.HasCallbacks();
        auto* player = pravix::NewObject<GameObject>(Str("Player"));
        auto* shader = pravix::Cast<TessalyEngine::Shader>(TessalyEngine::Resources::Load(Str("Shaders/UnlitColor")));
        player->AddComponent<TessalyEngine::MeshRenderer>()->SetSharedMaterial(
            pravix::NewObject<TessalyEngine::Material>(shader));
        player->AddComponent<DeviceColorPlayer>();
        manager = pravix::NewObject<GameObject>(Str("Join"))->AddComponent<DeviceJoinManager>();
        manager->PlayerTemplate = player;
        for (int32_t i = 0; i < 5; i++)
        {
            pads.push_back(pravix::NewObject<JoinPad>());
            HelmInputManager::AttachDevice(pads.back());
        }
        world.Step();
    }
    ~DeviceJoinTest() override
    {
        for (JoinPad* pad : pads)
            HelmInputManager::DetachDevice(pad);
    }

    // A press of the buttons on the pad, the current device for that frame.
    void Press(JoinPad* pad, std::set<int32_t> buttons = {15})
    {
        HelmInputManager::SetCurrentDevice(pad);
        pad->held = buttons;
        world.Step();
        pad->held.clear();
        world.Step();
    }
    Vector3 PlaceOf(int32_t player) { return (*manager->JoinedPlayers)[player]->GetTransform()->GetPosition(); }

    GameTestWorld world;
    bool detachHandlersBefore = false;
    pravix::Ref<DeviceJoinManager> manager;
    std::vector<pravix::Ref<JoinPad>> pads;
};

TEST_F(DeviceJoinTest, FourControllersJoinAtTheSpawnPointsAndAFifthPressDoesNothing)
{
    const Vector3 expected[] = {Vector3(-1, 1, -10), Vector3(1, 1, -10), Vector3(-1, -1, -10), Vector3(1, -1, -10)};
    for (int32_t i = 0; i < 4; i++)
    {
        Press(pads[i], {static_cast<int32_t>(15 + i)});
        ASSERT_EQ(manager->JoinedPlayers->Count(), i + 1);
        EXPECT_EQ(Text(PlaceOf(i)), Text(expected[i]));
        EXPECT_EQ((*manager->JoinedPlayers)[i]->GetBoundDevice(), pads[i].Get());
    }
    Press(pads[0]);
    Press(pads[4]);
    EXPECT_EQ(manager->JoinedPlayers->Count(), 4) << "full";
    EXPECT_EQ(manager->SpawnPoints->Count(), 0);
}

TEST_F(DeviceJoinTest, ADetachedControllersPlayerLeavesAndTheNextJoinsWhereItStood)
{
    for (int32_t i = 0; i < 3; i++)
        Press(pads[i]);
    Press(pads[0]);
    EXPECT_EQ(manager->JoinedPlayers->Count(), 3) << "a joined controller spawns nobody";
    pravix::Ref<DeviceColorPlayer> second = (*manager->JoinedPlayers)[1];
    second->GetTransform()->SetPosition(Vector3(4, 5, -10));
    HelmInputManager::DetachDevice(pads[1]);
    EXPECT_EQ(manager->JoinedPlayers->Count(), 2);
    EXPECT_TRUE(Object::IsAlive(second)) << "it goes at the frame's end";
    world.Step();
    EXPECT_FALSE(Object::IsAlive(second));
    Press(pads[3]);
    ASSERT_EQ(manager->JoinedPlayers->Count(), 3);
    EXPECT_EQ(Text(PlaceOf(2)), Text(Vector3(4, 5, -10)));
}

TEST_F(DeviceJoinTest, HeldButtonsShowTheFirstColourInOrderAndAnUnboundPlayerIsTranslucent)
{
    Press(pads[0]);
    DeviceColorPlayer* player = (*manager->JoinedPlayers)[0];
    struct Case
    {
        std::set<int32_t> held;
        Color shown;
    };
    for (const Case& c : {Case{{15, 16}, Color::Green()}, Case{{16, 17}, Color::Red()}, Case{{17, 18}, Color::Blue()},
                          Case{{18}, Color::Yellow()}, Case{{}, Color::White()}})
    {
        pads[0]->held = c.held;
        world.Step(2);
        EXPECT_EQ(Text(player->BodyRenderer->GetMaterial()->GetMainColor()), Text(c.shown));
    }
    EXPECT_EQ(
        Text(manager->PlayerTemplate->GetComponent<DeviceColorPlayer>()->BodyRenderer->GetMaterial()->GetMainColor()),
        Text(Color(1, 1, 1, 0.2f)));
}

TEST_F(DeviceJoinTest, APlayerDestroyedElsewhereKeepsItsPlaceWhileItsDeviceIsFree)
{
    Press(pads[0]);
    Object::Destroy((*manager->JoinedPlayers)[0]->GetGameObject());
    world.Step();
    EXPECT_EQ(manager->JoinedPlayers->Count(), 1);
    EXPECT_TRUE(manager->IsDeviceFree(pads[0]));
    Press(pads[0]);
    EXPECT_EQ(manager->JoinedPlayers->Count(), 2);
}

TEST_F(DeviceJoinTest, TheManagerTakesItsDetachHandlerAwayWhenDestroyed)
{
    EXPECT_TRUE(HelmInputManager::DeviceDetached.HasCallbacks());
    Object::Destroy(manager->GetGameObject());
    world.Step();
    EXPECT_EQ(HelmInputManager::DeviceDetached.HasCallbacks(), detachHandlersBefore);
}
} // namespace
} // namespace Game

#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Material.h"
#include "managed/engine/MeshRenderer.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Shader.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/core/tests/support/RecordedGUILabels.h"
#include "managed/game/input/HelmControlType.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmManager.h"

namespace Game
{
// A controller whose held controls (action buttons, stick directions) read 1.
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
        for (int32_t code = 1; code <= 18; code++)
            FeedValue(code, held.count(code) != 0 ? 1.0f : 0.0f, tick);
    }
    std::set<int32_t> held;
};

std::string JoinText(TessalyEngine::Vector3 v);
std::string JoinText(TessalyEngine::Color c);

// Either form of the local join scene in the game test world: the input manager, a player template with a
// renderer and the form's player, the form's manager, and five controllers attached.
template <class Manager, class Player> class JoinSceneTest : public ::testing::Test
{
protected:
    static constexpr int32_t kAKey = 97;

    JoinSceneTest()
    {
        RecordGUILabels();
        pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Input"))->AddComponent<HelmManager>();
        detachHandlersBefore = HelmInputManager::DeviceDetached.Count();
        tickersBefore = HelmInputManager::FrameUpdated.Count();
        auto* player = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Player"));
        auto* shader =
            pravix::Cast<TessalyEngine::Shader>(TessalyEngine::Resources::Load(pravix::Str("Shaders/UnlitColor")));
        player->AddComponent<TessalyEngine::MeshRenderer>()->SetSharedMaterial(
            pravix::NewObject<TessalyEngine::Material>(shader));
        player->AddComponent<Player>();
        manager = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Join"))->AddComponent<Manager>();
        manager->PlayerTemplate = player;
        for (int32_t i = 0; i < 5; i++)
        {
            pads.push_back(pravix::NewObject<JoinPad>());
            HelmInputManager::AttachDevice(pads.back());
        }
        world.Step();
    }
    ~JoinSceneTest() override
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
    void PressKey(int32_t keyCode = kAKey)
    {
        GameTestWorld::HoldKey(keyCode, true);
        world.Step();
        GameTestWorld::HoldKey(keyCode, false);
        world.Step();
    }
    Player* Joined(int32_t at) { return (*manager->JoinedPlayers)[at]; }
    TessalyEngine::Vector3 PlaceOf(int32_t at) { return Joined(at)->GetTransform()->GetPosition(); }
    TessalyEngine::Color ColourOf(Player* player) { return player->BodyRenderer->GetMaterial()->GetMainColor(); }
    // How far the player turns from no rotation in one frame with the pad's controls held, in degrees about the
    // world's up and right axes (the y and x of its Euler angles).
    TessalyEngine::Vector3 TurnInOneFrame(Player* player, JoinPad* pad, std::set<int32_t> held)
    {
        pad->held = held;
        world.Step();
        player->GetTransform()->SetRotation(TessalyEngine::Quaternion::IdentityRotation());
        world.Step();
        const TessalyEngine::Vector3 after = player->GetTransform()->GetEulerAngles();
        const auto wrapped = [](float degrees) { return degrees > 180 ? degrees - 360 : degrees; };
        return TessalyEngine::Vector3(wrapped(after.x), wrapped(after.y), 0);
    }
    // Held colour buttons show the first colour of the order green, red, blue, yellow, and none white; the
    // template, which nothing binds, is translucent.
    void ExpectHeldColoursInOrderAndATranslucentTemplate()
    {
        Press(pads[0]);
        Player* player = Joined(0);
        struct Case
        {
            std::set<int32_t> held;
            TessalyEngine::Color shown;
        };
        using TessalyEngine::Color;
        for (const Case& c : {Case{{15, 16}, Color::Green()}, Case{{16, 17}, Color::Red()},
                              Case{{17, 18}, Color::Blue()}, Case{{18}, Color::Yellow()}, Case{{}, Color::White()}})
        {
            pads[0]->held = c.held;
            world.Step(2);
            EXPECT_EQ(JoinText(ColourOf(player)), JoinText(c.shown));
        }
        EXPECT_EQ(JoinText(ColourOf(manager->PlayerTemplate->template GetComponent<Player>())),
                  JoinText(Color(1, 1, 1, 0.2f)));
    }
    // The count label's text and the hint's, "<none>" when it is not drawn.
    std::vector<std::string> Labels()
    {
        RecordedGUILabels().clear();
        manager->OnGUI();
        return {RecordedGUILabelAt(10, 10).text, RecordedGUILabelAt(10, 32).text};
    }
    std::vector<std::string> LabelsOf(int32_t joined, const char* hint)
    {
        return {"Players: " + std::to_string(joined) + " / 4", joined < 4 ? hint : "<none>"};
    }

    GameTestWorld world;
    int32_t detachHandlersBefore = 0;
    int32_t tickersBefore = 0;
    pravix::Ref<Manager> manager;
    std::vector<pravix::Ref<JoinPad>> pads;
};
} // namespace Game

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "Platform/Pravix/Cast.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Material.h"
#include "managed/engine/MeshRenderer.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Shader.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/core/tests/support/RecordedGUILabels.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/InputDeviceRegistry.h"
#include "managed/game/world/InputTestView.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::Color;

// The view on a pad with the four face buttons and a left stick, current for the input manager.
class InputTestViewTest : public ::testing::Test
{
protected:
    InputTestViewTest()
    {
        RecordGUILabels();
        device = pravix::NewObject<HelmDevice>(Str("pad"));
        for (int32_t code = 1; code <= 4; code++)
            device->AddControl(code, Str("stick"));
        for (int32_t code = 15; code <= 18; code++)
            device->AddControl(code, Str("button"));
        HelmInputManager::SetCurrentDevice(device);
        InputDeviceRegistry::s_RememberedDevice = nullptr;
        InputDeviceRegistry::Entries()->Clear();
        view = pravix::NewObject<TessalyEngine::GameObject>(Str("View"));
        view->AddComponent<TessalyEngine::MeshRenderer>()->SetSharedMaterial(pravix::NewObject<TessalyEngine::Material>(
            pravix::Cast<TessalyEngine::Shader>(TessalyEngine::Resources::Load(Str("Shaders/UnlitColor")))));
        view->AddComponent<InputTestView>();
        world.Step(); // the first frame has no frame time
    }
    ~InputTestViewTest() override { HelmInputManager::SetCurrentDevice(nullptr); }

    // The buttons held and the stick's value for the next frame.
    void Hold(std::initializer_list<int32_t> held, float x, float y)
    {
        tick++;
        for (int32_t code = 15; code <= 18; code++)
            device->ControlByType(code)->FeedState(std::find(held.begin(), held.end(), code) != held.end(), tick,
                                                   0.02f);
        device->UpdateLeftStickWithValue(x, y, tick);
        device->Commit(tick, 0.02f);
        world.Step();
    }
    Color Shown() { return view->GetComponent<TessalyEngine::Renderer>()->GetMaterial()->GetMainColor(); }

    GameTestWorld world;
    HelmDevice* device = nullptr;
    TessalyEngine::GameObject* view = nullptr;
    uint64_t tick = 0;
};

TEST_F(InputTestViewTest, TheFirstPressedFaceButtonInOrderPicksTheColour)
{
    struct Case
    {
        std::initializer_list<int32_t> held;
        Color colour;
    };
    const Case cases[] = {{{15, 16}, Color::Green()},
                          {{16, 18}, Color::Red()},
                          {{17}, Color::Blue()},
                          {{18}, Color::Yellow()},
                          {{}, Color::White()}};
    for (const Case& c : cases)
    {
        Hold(c.held, 0.0f, 0.0f);
        const Color shown = Shown();
        EXPECT_TRUE(Color::Equal(shown, c.colour))
            << "held " << c.held.size() << ": " << shown.r << ", " << shown.g << ", " << shown.b;
    }
    EXPECT_EQ(InputDeviceRegistry::RememberedDevice(), device) << "the registry took note of the new device";
}

// At rest the view keeps its rotation; a full stick right turns it 500 degrees a second about the down axis.
TEST_F(InputTestViewTest, TheStickTurnsTheViewAndAtRestItStays)
{
    TessalyEngine::Transform* transform = view->GetTransform();
    Hold({}, 0.0f, 0.0f);
    Hold({}, 0.0f, 0.0f);
    EXPECT_FALSE(
        TessalyEngine::Quaternion::NotEqual(transform->GetRotation(), TessalyEngine::Quaternion::IdentityRotation()));
    Hold({}, 1.0f, 0.0f);
    const TessalyEngine::Vector3 angles = transform->GetEulerAngles();
    EXPECT_NEAR(angles.y, 360.0f - 500.0f * GameTestWorld::kFrameSeconds, 1e-3f);
    EXPECT_NEAR(angles.x, 0.0f, 1e-3f);
}

TEST_F(InputTestViewTest, EachKnownDeviceIsALabelDownTheScreen)
{
    InputDeviceRegistry::Entries()->Add(
        pravix::NewObject<InputDeviceEntry>(3, InputDeviceKind::Joystick, TessalyEngine::Vector2(1.0f, 2.0f)));
    InputDeviceRegistry::Entries()->Add(
        pravix::NewObject<InputDeviceEntry>(7, InputDeviceKind::Touch, TessalyEngine::Vector2(0.0f, 0.5f)));
    RecordedGUILabels().clear();
    view->GetComponent<InputTestView>()->OnGUI();
    ASSERT_EQ(RecordedGUILabels().size(), 2u);
    const RecordedGUILabel second = RecordedGUILabels()[1];
    EXPECT_EQ(RecordedGUILabels()[0].text, "0: #3 Joystick (1.0, 2.0)");
    EXPECT_EQ(second.text, "1: #7 Touch (0.0, 0.5)");
    EXPECT_EQ(second.rect.x, 10.0f);
    EXPECT_EQ(second.rect.y, 30.0f);
    EXPECT_EQ(second.rect.width, 500.0f);
    EXPECT_EQ(second.rect.height, 45.0f);
}

TEST(InputDeviceRegistryTest, ARefreshTakesNoteOfTheCurrentDeviceUnlessOneIsNotedAndItIsNotForced)
{
    GameTestWorld world;
    HelmDevice* first = pravix::NewObject<HelmDevice>(Str("first"));
    HelmDevice* second = pravix::NewObject<HelmDevice>(Str("second"));
    InputDeviceRegistry::s_RememberedDevice = nullptr;
    HelmInputManager::SetCurrentDevice(first);
    InputDeviceRegistry::Refresh(false);
    EXPECT_EQ(InputDeviceRegistry::RememberedDevice(), first);
    HelmInputManager::SetCurrentDevice(second);
    InputDeviceRegistry::Refresh(false);
    EXPECT_EQ(InputDeviceRegistry::RememberedDevice(), first);
    InputDeviceRegistry::Refresh(true);
    EXPECT_EQ(InputDeviceRegistry::RememberedDevice(), second);
    HelmInputManager::SetCurrentDevice(nullptr);
}
} // namespace
} // namespace Game

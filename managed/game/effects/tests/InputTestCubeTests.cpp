#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Material.h"
#include "managed/engine/MeshRenderer.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Shader.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/effects/InputTestCube.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmDeviceControl.h"
#include "managed/game/input/HelmInputManager.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::Color;
using TessalyEngine::Quaternion;
using TessalyEngine::Vector3;

// A cube drawn in a colour material over a pad with the two face buttons, the current device.
class InputTestCubes : public ::testing::Test
{
protected:
    InputTestCubes()
    {
        device = pravix::NewObject<HelmDevice>(Str("pad"));
        for (int32_t code : {15, 16})
            device->AddControl(code, Str("button"));
        for (int32_t code = 1; code <= 4; code++)
            device->AddControl(code, Str("stick"));
        HelmInputManager::SetCurrentDevice(device);
        cube = pravix::NewObject<TessalyEngine::GameObject>(Str("Cube"));
        auto* shader = pravix::Cast<TessalyEngine::Shader>(TessalyEngine::Resources::Load(Str("Shaders/UnlitColor")));
        cube->AddComponent<TessalyEngine::MeshRenderer>()->SetSharedMaterial(
            pravix::NewObject<TessalyEngine::Material>(shader));
        cube->AddComponent<InputTestCube>();
        world.Step(); // the first frame has no frame time
    }
    ~InputTestCubes() override { HelmInputManager::SetCurrentDevice(nullptr); }

    void Hold(bool first, bool second, float x, float y)
    {
        tick++;
        device->ControlByType(15)->FeedState(first, tick, 0.02f);
        device->ControlByType(16)->FeedState(second, tick, 0.02f);
        device->UpdateLeftStickWithValue(x, y, tick);
        device->Commit(tick, 0.02f);
    }
    Color Shown() { return cube->GetComponent<TessalyEngine::Renderer>()->GetMaterial()->GetMainColor(); }

    GameTestWorld world;
    HelmDevice* device = nullptr;
    TessalyEngine::GameObject* cube = nullptr;
    uint64_t tick = 0;
};

TEST_F(InputTestCubes, TheFaceButtonsTintTheCubeAndBothMixAtHalf)
{
    struct Case
    {
        bool first, second;
        Color shown;
    };
    const Case cases[] = {{false, false, Color(1, 1, 1, 1)},
                          {true, false, Color(1, 0.5f, 0.5f, 1)},
                          {false, true, Color(0.5f, 1, 0.5f, 1)},
                          {true, true, Color(0.5f, 0.5f, 0, 1)}};
    for (const Case& c : cases)
    {
        Hold(c.first, c.second, 0, 0);
        world.Step();
        const Color shown = Shown();
        EXPECT_FLOAT_EQ(c.shown.r, shown.r) << c.first << c.second;
        EXPECT_FLOAT_EQ(c.shown.g, shown.g) << c.first << c.second;
        EXPECT_FLOAT_EQ(c.shown.b, shown.b) << c.first << c.second;
    }
}

TEST_F(InputTestCubes, TheStickTurnsTheCubeFiveHundredDegreesASecondAboutTheDownAndRightAxes)
{
    struct Case
    {
        float x, y;
        Vector3 axis;
    };
    // One frame of 0.02 s at half a stick: 5 degrees.
    const Case cases[] = {{0.5f, 0, Vector3(0, -1, 0)}, {0, 0.5f, Vector3(1, 0, 0)}};
    for (const Case& c : cases)
    {
        cube->GetTransform()->SetRotation(Quaternion::IdentityRotation());
        Hold(false, false, c.x, c.y);
        world.Step();
        const float dot =
            Quaternion::DotProduct(Quaternion::AngleAxis(5.0f, c.axis), cube->GetTransform()->GetRotation());
        EXPECT_NEAR(1.0f, std::fabs(dot), 1e-5f) << c.x << ", " << c.y;
        EXPECT_LT(std::fabs(Quaternion::DotProduct(Quaternion::AngleAxis(-5.0f, c.axis),
                                                   cube->GetTransform()->GetRotation())),
                  0.9999f)
            << "turned the other way";
    }
}
} // namespace
} // namespace Game

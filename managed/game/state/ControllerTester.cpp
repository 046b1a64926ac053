#include "managed/game/state/ControllerTester.h"

#include <algorithm>

#include "managed/engine/Color.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Material.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmInputManager.h"

GAME_CLASS(ControllerTester, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace controllertesterdetail
{
using TessalyEngine::Color;

struct ButtonColour
{
    int32_t code;
    Color colour;
};

// The first pressed button in this order gives the colour.
constexpr ButtonColour kButtonColours[] = {
    {15, Color::Green()}, {16, Color::Red()}, {17, Color::Blue()}, {18, Color::Yellow()}, {21, Color::Magenta()},
};
constexpr float kTurnDegreesPerSecond = 500.0f;
constexpr float kMoveUnitsPerSecond = 100.0f;
constexpr float kNearestDepth = -10.0f;
constexpr float kFarthestDepth = 25.0f;
constexpr int32_t kPushTrigger = 19;
constexpr int32_t kPullTrigger = 20;

float ValueOf(HelmDevice* device, int32_t code)
{
    return device->ControlByType(code)->Value();
}
} // namespace controllertesterdetail
using namespace controllertesterdetail;

void ControllerTester::Start()
{
    meshRenderer = GetGameObject()->GetComponent<TessalyEngine::MeshRenderer>();
    const TessalyEngine::Vector3 position = GetTransform()->GetPosition();
    homeX = position.x;
    homeY = position.y;
    depth = position.z;
}

void ControllerTester::Update()
{
    HelmDevice* device = HelmInputManager::CurrentDevice();
    const float dt = TessalyEngine::Time::GetDeltaTime();

    Color colour = Color::White();
    for (const ButtonColour& button : kButtonColours)
    {
        if (device->ControlByType(button.code)->IsPressed())
        {
            colour = button.colour;
            break;
        }
    }
    if (TessalyEngine::Object::IsAlive(meshRenderer))
    {
        if (TessalyEngine::Material* material = meshRenderer->GetMaterial())
            material->SetMainColor(colour);
    }

    TessalyEngine::Transform* transform = GetTransform();
    for (HelmStick* stick : {device->MostRecentStick(), device->RightStick()})
    {
        transform->Rotate(TessalyEngine::Vector3::DownAxis(), dt * kTurnDegreesPerSecond * stick->GetX());
        transform->Rotate(TessalyEngine::Vector3::RightAxis(), dt * kTurnDegreesPerSecond * stick->GetY());
    }

    depth = std::clamp(depth - ValueOf(device, kPushTrigger) + ValueOf(device, kPullTrigger), kNearestDepth,
                       kFarthestDepth);
    transform->SetPosition(TessalyEngine::Vector3::StepTowards(
        transform->GetPosition(), TessalyEngine::Vector3(homeX, homeY, depth), dt * kMoveUnitsPerSecond));
    device->SetOutputLevels(ValueOf(device, kPushTrigger), ValueOf(device, kPullTrigger));
}
} // namespace Game

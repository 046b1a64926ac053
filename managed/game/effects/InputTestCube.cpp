#include "managed/game/effects/InputTestCube.h"

#include "managed/engine/Color.h"
#include "managed/engine/Material.h"
#include "managed/engine/Renderer.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmOneAxis.h"

GAME_CLASS(InputTestCube, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void InputTestCube::Update()
{
    HelmDevice* device = HelmInputManager::CurrentDevice();
    const float step = kTurnRate * TessalyEngine::Time::GetDeltaTime();
    TessalyEngine::Transform* transform = GetTransform();
    transform->RotateAroundAxis(TessalyEngine::Vector3(0, -1, 0), step * device->LeftStickX()->Value(),
                                TessalyEngine::kSpaceWorld);
    transform->RotateAroundAxis(TessalyEngine::Vector3(1, 0, 0), step * device->LeftStickY()->Value(),
                                TessalyEngine::kSpaceWorld);
    const TessalyEngine::Color white(1, 1, 1, 1);
    const TessalyEngine::Color a = device->FaceButton1()->IsPressed() ? TessalyEngine::Color(1, 0, 0, 1) : white;
    const TessalyEngine::Color b = device->FaceButton2()->IsPressed() ? TessalyEngine::Color(0, 1, 0, 1) : white;
    GetComponent<TessalyEngine::Renderer>()->GetMaterial()->SetMainColor(TessalyEngine::Color::Interpolate(a, b, 0.5f));
}
} // namespace Game

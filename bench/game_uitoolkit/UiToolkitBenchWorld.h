#pragma once
#include "managed/engine/GameObject.h"
#include "managed/engine/Ray.h"
#include "managed/engine/Vector3.h"
#include "managed/game/uitoolkit/events/UICamera.h"

namespace uitoolkitbench
{
constexpr int kCandidates = 50;

// The engine started once with the managed API, the bindings' test physics, one orthographic UI camera
// over a 200 × 100 screen and 50 widgets with colliders stacked under the screen's centre, each at its own
// depth. Never torn down: the process ends.
struct BenchScene
{
    Game::UICamera* events;
    TessalyEngine::Vector3 screenPoint;
    TessalyEngine::Ray ray;
    float rayLength;
    int32_t mask;
};
const BenchScene& EnsureScene();

// A live script component, for the calls of the delegate benchmarks.
TessalyEngine::GameObject* MakeObject(const char* name);
} // namespace uitoolkitbench

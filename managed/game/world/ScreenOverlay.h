#pragma once
#include "managed/engine/GameObject.h"

namespace Game
{
// Screens opened over the current one, under the main camera's interface root.
class ScreenOverlay
{
public:
    ScreenOverlay() = delete;

    // A copy of the prefab at position zero and scale one; null, with an error, without a main camera.
    static TessalyEngine::GameObject* Spawn(TessalyEngine::GameObject* prefab);
};
} // namespace Game

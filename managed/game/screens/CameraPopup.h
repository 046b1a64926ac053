#pragma once
#include "managed/engine/GameObject.h"

namespace Game
{
// The popup put in front of the main camera; it removes itself when done.
class CameraPopup
{
public:
    CameraPopup() = delete;

    // Null, with an error, when the prefab or the camera's anchor is missing.
    static TessalyEngine::GameObject* Spawn();
};
} // namespace Game

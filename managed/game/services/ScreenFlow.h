#pragma once

#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"

namespace Game
{
// Screens opened over whatever scene is running, under the main camera's interface root. Main thread.
class ScreenFlow
{
public:
    ScreenFlow() = delete;

    static constexpr pravix::TextConstant<"Screens/Overlay"> OverlayScreenPath{};

    // A copy of the overlay screen prefab under the interface root; null, with an error, when the prefab
    // or the main camera is missing.
    static TessalyEngine::GameObject* OpenOverlayScreen();
    // A copy of the prefab placed at the origin of the main camera's interface root (of the scene when the
    // camera has none); null when the prefab or the camera is missing.
    static TessalyEngine::GameObject* InstantiateUnderInterface(TessalyEngine::Object* prefab);
};
} // namespace Game

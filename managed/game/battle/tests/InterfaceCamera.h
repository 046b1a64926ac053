#pragma once
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/services/PopupDialog.h"

namespace Game
{
// The scenes' main camera with the interface root that dialogs and overlays are shown under.
inline TessalyEngine::GameObject* MakeInterfaceCamera()
{
    auto* camera = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Main Camera"));
    camera->AddComponent<TessalyEngine::Camera>();
    camera->SetTag(pravix::Str("MainCamera"));
    auto* root = pravix::NewObject<TessalyEngine::GameObject>(PopupDialog::InterfaceRootPath());
    root->GetTransform()->SetParent(camera->GetTransform());
    return camera;
}
} // namespace Game

#include "managed/game/world/ScreenOverlay.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Transform.h"
#include "managed/game/services/PopupDialog.h"

namespace Game
{
TessalyEngine::GameObject* ScreenOverlay::Spawn(TessalyEngine::GameObject* prefab)
{
    TessalyEngine::Camera* camera = TessalyEngine::Camera::GetMain();
    if (camera == nullptr)
    {
        TessalyEngine::Debug::WriteError(pravix::Literal<"ScreenOverlay: there is no main camera">());
        return nullptr;
    }
    auto* copy = pravix::Cast<TessalyEngine::GameObject>(TessalyEngine::Object::Instantiate(prefab));
    copy->GetTransform()->SetParent(camera->GetTransform()->FindChildByPath(PopupDialog::InterfaceRootPath()));
    copy->GetTransform()->SetLocalPosition(TessalyEngine::Vector3(0.0f, 0.0f, 0.0f));
    copy->GetTransform()->SetLocalScale(TessalyEngine::Vector3(1.0f, 1.0f, 1.0f));
    return copy;
}
} // namespace Game

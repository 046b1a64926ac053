#include "managed/game/services/ScreenFlow.h"

#include "managed/engine/Camera.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Transform.h"
#include "managed/game/services/PopupDialog.h"

namespace Game
{
using TessalyEngine::GameObject;
using TessalyEngine::Object;

GameObject* ScreenFlow::OpenOverlayScreen()
{
    GameObject* screen = InstantiateUnderInterface(TessalyEngine::Resources::Load(OverlayScreenPath()));
    if (screen == nullptr)
        TessalyEngine::Debug::WriteError(pravix::String::Concat(
            pravix::Literal<"ScreenFlow: no main camera or no overlay screen at ">(), OverlayScreenPath()));
    return screen;
}

GameObject* ScreenFlow::InstantiateUnderInterface(Object* prefab)
{
    TessalyEngine::Camera* camera = TessalyEngine::Camera::GetMain();
    if (!Object::IsAlive(prefab) || !Object::IsAlive(camera))
        return nullptr;
    auto* copy = pravix::Cast<GameObject>(Object::Instantiate(prefab));
    TessalyEngine::Transform* root = camera->GetTransform()->Find(PopupDialog::InterfaceRootPath());
    copy->GetTransform()->SetParent(root);
    copy->GetTransform()->SetLocalPosition(TessalyEngine::Vector3(0, 0, 0));
    copy->GetTransform()->SetLocalScale(TessalyEngine::Vector3(1, 1, 1));
    return copy;
}
} // namespace Game

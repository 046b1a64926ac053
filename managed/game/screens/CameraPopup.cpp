#include "managed/game/screens/CameraPopup.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Transform.h"
#include "managed/game/screens/SlotSummaryPanel.h"

namespace Game
{
using TessalyEngine::GameObject;
using TessalyEngine::Object;
namespace SummaryText = SlotSummaryText;

GameObject* CameraPopup::Spawn()
{
    auto* prefab = pravix::As<GameObject>(TessalyEngine::Resources::Load(SummaryText::CameraPopupPrefab()));
    TessalyEngine::Camera* camera = TessalyEngine::Camera::GetMain();
    TessalyEngine::Transform* anchor =
        camera != nullptr ? camera->GetTransform()->Find(SummaryText::CameraPopupParentName()) : nullptr;
    if (prefab == nullptr || anchor == nullptr)
    {
        TessalyEngine::Debug::WriteError(
            pravix::Literal<"CameraPopup: no popup prefab or no anchor under the main camera">());
        return nullptr;
    }
    auto* popup = pravix::As<GameObject>(Object::Instantiate(prefab));
    popup->GetTransform()->SetParent(anchor, true);
    popup->GetTransform()->SetLocalPosition(TessalyEngine::Vector3(0, 0, 0));
    popup->GetTransform()->SetLocalScale(TessalyEngine::Vector3(1, 1, 1));
    return popup;
}
} // namespace Game

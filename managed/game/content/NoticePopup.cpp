#include "managed/game/content/NoticePopup.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/PointerPicker.h"

GAME_CLASS(NoticePopup, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::GameObject;
using TessalyEngine::Object;

NoticePopup* NoticePopup::Create()
{
    Object* prefab = TessalyEngine::Resources::Load(PrefabPath());
    TessalyEngine::Camera* camera = TessalyEngine::Camera::GetMain();
    if (!Object::IsAlive(prefab) || !Object::IsAlive(camera))
    {
        TessalyEngine::Debug::WriteError(pravix::Literal<"NoticePopup: no notice prefab or main camera">());
        return nullptr;
    }
    auto* copy = pravix::Cast<GameObject>(Object::Instantiate(prefab));
    copy->GetTransform()->SetParent(camera->GetTransform()->Find(InterfaceRootPath()));
    copy->GetTransform()->SetLocalPosition(TessalyEngine::Vector3(0, 0, 0));
    copy->GetTransform()->SetLocalScale(TessalyEngine::Vector3(1, 1, 1));
    return copy->GetComponent<NoticePopup>();
}

void NoticePopup::Start()
{
    PointerPicker::PushFocus(this);
    PointerPicker::FocusClaimed = true;
}

void NoticePopup::Update()
{
    if (PointerPicker::ConfirmedWhileFocused(this))
        Object::Destroy(GetGameObject());
}

void NoticePopup::Close()
{
    if (PointerPicker::GetFocus() == this)
        Object::Destroy(GetGameObject());
}

void NoticePopup::OnDestroy()
{
    PointerPicker::RemoveFocus(this);
}
} // namespace Game

#include "managed/game/battle/FormAnchor.h"

#include "managed/engine/GameObject.h"
#include "managed/engine/Gizmos.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ScreenInfo.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(FormAnchor, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void FormAnchor::Start()
{
    if (TessalyEngine::GameObject* root = TessalyEngine::GameObject::Find(RootObjectName()))
        rootComponent = root->GetTransform();
    if (TessalyEngine::GameObject* found = TessalyEngine::GameObject::Find(WidgetObjectName()))
    {
        widget = found->GetComponent<KiteWidget>();
        TessalyEngine::Transform* frame = found->GetTransform();
        for (int32_t up = 0; up < 3 && frame != nullptr; up++)
            frame = frame->GetParent();
        widgetFrame = frame;
    }
    narrowForm = ScreenInfo::GetFormClass() == 0;
}

void FormAnchor::OnDrawGizmos()
{
    TessalyEngine::Gizmos::SetColor(TessalyEngine::Color(0, 1, 1, 1));
    TessalyEngine::Gizmos::DrawWireSphere(GetTransform()->GetPosition(), 0.1f);
    TessalyEngine::Gizmos::SetColor(TessalyEngine::Color(1, 1, 1, 1));
}
} // namespace Game

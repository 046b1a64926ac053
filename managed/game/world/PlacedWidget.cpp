#include "managed/game/world/PlacedWidget.h"

#include "Platform/Pravix/Object.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(PlacedWidget, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void PlacedWidget::Start()
{
    baseColor = pravix::Ref<KiteWidget>(GetComponent<KiteWidget>())->GetColor();
}

void PlacedWidget::SetXY(float x, float y)
{
    TessalyEngine::Transform* transform = GetTransform();
    transform->SetLocalPosition(TessalyEngine::Vector3(x, y, transform->GetLocalScale().z));
}
} // namespace Game

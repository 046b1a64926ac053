#include "managed/engine/Mathf.h"
#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
void KiteWidget::SetRect(float x, float y, float width, float height)
{
    const int32_t w = TessalyEngine::Mathf::RoundToInteger(width);
    const int32_t h = TessalyEngine::Mathf::RoundToInteger(height);
    const TessalyEngine::Vector2 pivot = GetPivotOffset();
    TessalyEngine::Transform* transform = GetTransform();
    TessalyEngine::Vector3 position = transform->GetLocalPosition();
    position.x = x + pivot.x * static_cast<float>(w);
    position.y = y + pivot.y * static_cast<float>(h);
    transform->SetLocalPosition(position);
    SetDimensions(w, h);
}
} // namespace Game

#include "managed/game/uitoolkit/widgets/DepthByHeight.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(DepthByHeight, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void DepthByHeight::Update()
{
    if (!TessalyEngine::Object::IsAlive(m_Widget.Get()))
    {
        auto* widgets = GetGameObject()->CollectComponentsInChildren<KiteWidget>();
        if (widgets->Length() == 0)
            return;
        m_Widget = (*widgets)[0];
    }
    const float height = GetTransform()->GetPosition().y;
    m_Widget->SetDepth(2 * baseDepth - static_cast<int32_t>(1000.0f * height));
}
} // namespace Game

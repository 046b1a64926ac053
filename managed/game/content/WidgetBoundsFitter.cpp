#include "managed/game/content/WidgetBoundsFitter.h"

#include "managed/engine/Debug.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/math/KiteMath.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(WidgetBoundsFitter, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void WidgetBoundsFitter::Start()
{
    started = true;
    Fit();
}

void WidgetBoundsFitter::Update()
{
    if (started)
        Fit();
}

void WidgetBoundsFitter::Fit()
{
    TessalyEngine::Transform* own = GetTransform();
    if (target.Get() == own)
    {
        TessalyEngine::Debug::WriteError(OwnTargetError(), this);
        return;
    }
    if (KiteTools::IsDescendant(target, own))
    {
        TessalyEngine::Debug::WriteError(AncestorTargetError(), this);
        return;
    }
    const TessalyEngine::Bounds bounds = KiteMath::RelativeWidgetBounds(own->GetParent(), target);
    const TessalyEngine::Vector3 min = bounds.GetMin();
    const TessalyEngine::Vector3 max = bounds.GetMax();
    const float x = min.x + static_cast<float>(left);
    const float y = min.y + static_cast<float>(bottom);
    GetComponent<KiteWidget>()->SetRect(x, y, max.x + static_cast<float>(right) - x,
                                        max.y + static_cast<float>(top) - y);
    BroadcastMessage(FittedMessage(), nullptr, TessalyEngine::kDontRequireReceiver);
}
} // namespace Game

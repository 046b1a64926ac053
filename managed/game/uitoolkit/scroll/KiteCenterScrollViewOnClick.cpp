#include "managed/game/uitoolkit/scroll/KiteCenterScrollViewOnClick.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/scroll/KiteCenterScrollViewOnChild.h"
#include "managed/game/uitoolkit/scroll/KiteScrollView.h"
#include "managed/game/uitoolkit/scroll/KiteSpringPanel.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"

GAME_CLASS(KiteCenterScrollViewOnClick, TessalyEngine::PravixBehaviour)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Interaction/Center Scroll View on Click");
}

namespace Game
{
using TessalyEngine::Transform;
using TessalyEngine::Vector3;

namespace
{
constexpr float kClickCenteringStrength = 6.0f;
} // namespace

void KiteCenterScrollViewOnClick::OnClick()
{
    auto* center = KiteTools::FindComponentUpwards<KiteCenterScrollViewOnChild>(GetGameObject());
    auto* panel = KiteTools::FindComponentUpwards<KitePanel>(GetGameObject());
    if (center != nullptr)
    {
        if (center->GetEnabled())
            center->CenterOnItem(GetTransform());
        return;
    }
    if (panel == nullptr || panel->clipping == KitePanel::kNoClipping)
        return;
    KiteScrollView* view = panel->GetGameObject()->GetComponent<KiteScrollView>();
    Transform* panelTransform = panel->GetCachedTransform();
    Vector3 target = Vector3::Negate(panelTransform->InverseTransformPoint(GetTransform()->GetPosition()));
    const Vector3 current = panelTransform->GetLocalPosition();
    if (view == nullptr || !view->CanMoveHorizontally())
        target.x = current.x;
    if (view == nullptr || !view->CanMoveVertically())
        target.y = current.y;
    KiteSpringPanel::Begin(panel->GetCachedGameObject(), target, kClickCenteringStrength);
}
} // namespace Game

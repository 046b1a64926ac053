#include "managed/game/uitoolkit/dragging/KiteDragCamera.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Screen.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/math/KiteMath.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/tools/KiteUnscaledClock.h"
#include "managed/game/uitoolkit/tweens/KiteSpringPosition.h"

GAME_CLASS(KiteDragCamera, TessalyEngine::PravixBehaviour)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Interaction/Drag Camera");
}

namespace Game
{
using TessalyEngine::Vector2;

void KiteDragCamera::Awake()
{
    if (draggable == nullptr)
        draggable = KiteTools::FindComponentUpwards<KiteDraggableCamera>(GetGameObject());
}

bool KiteDragCamera::Forwards()
{
    return GetEnabled() && KiteTools::GetActive(GetGameObject()) && draggable != nullptr;
}

void KiteDragCamera::OnPress(bool pressed)
{
    if (Forwards())
        draggable->HandlePress(pressed);
}

void KiteDragCamera::OnDrag(Vector2 delta)
{
    if (Forwards())
        draggable->HandleDrag(delta);
}

void KiteDragCamera::OnScroll(float amount)
{
    if (Forwards())
        draggable->HandleScroll(amount);
}
} // namespace Game

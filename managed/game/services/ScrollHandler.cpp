#include "managed/game/services/ScrollHandler.h"

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"
#include "managed/game/uitoolkit/events/UICameraMessages.h"

GAME_CLASS(ScrollHandler, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void ScrollHandler::OnScroll(float delta)
{
    TessalyEngine::Transform* transform = GetTransform();
    if (forwardToParent)
    {
        transform->GetParent()->SendMessage(UICameraMessages::OnScroll(), pravix::BoxValue(delta),
                                            TessalyEngine::kRequireReceiver);
        return;
    }
    TessalyEngine::Vector3 position = transform->GetLocalPosition();
    const float y = position.y - kUnitsPerStep * delta;
    position.y = y < kLowest ? kLowest : (y > kHighest ? kHighest : y);
    transform->SetLocalPosition(position);
}
} // namespace Game

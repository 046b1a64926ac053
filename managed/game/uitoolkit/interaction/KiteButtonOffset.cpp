#include "managed/game/uitoolkit/interaction/KiteButtonOffset.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteButtonOffset, Game::KiteButtonTweenReaction)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Interaction/Button Offset");
    using Game::KiteButtonOffset;
}

namespace Game
{
using TessalyEngine::Vector3;

void KiteButtonOffset::CaptureRest()
{
    restPosition = target->GetLocalPosition();
}

void KiteButtonOffset::TweenTo(Pose pose)
{
    Vector3 value = restPosition;
    if (pose == kHoverPose)
        value = Vector3::Add(restPosition, hoverOffset);
    else if (pose == kPressedPose)
        value = Vector3::Add(restPosition, pressedOffset);
    StartTween<KiteTweenPosition>(value);
}

void KiteButtonOffset::OnDragOver()
{
    if (isPressed)
        TweenTo(kHoverPose);
}

void KiteButtonOffset::OnDragOut()
{
    if (isPressed)
        TweenTo(kRestPose);
}
} // namespace Game

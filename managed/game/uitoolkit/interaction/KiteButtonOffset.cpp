#include "managed/game/uitoolkit/interaction/KiteButtonOffset.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/tweens/KiteTweenPosition.h"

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
    if (KiteTweenPosition* tween = KiteTweenPosition::StartOn(target->GetGameObject(), duration, value))
        tween->method = KiteTweenBase::kEaseInOut;
}

void KiteButtonOffset::SettleTween()
{
    if (auto* tween = target->GetComponent<KiteTweenPosition>())
    {
        tween->SetValue(restPosition);
        tween->SetEnabled(false);
    }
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

#include "managed/game/uitoolkit/interaction/KiteButtonTweenReaction.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/events/UICamera.h"

GAME_CLASS(KiteButtonTweenReaction, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void KiteButtonTweenReaction::Start()
{
    if (started)
        return;
    started = true;
    if (target == nullptr)
        target = GetTransform();
    CaptureRest();
}

void KiteButtonTweenReaction::OnEnable()
{
    if (started)
        OnHover(Highlighted());
}

void KiteButtonTweenReaction::OnDisable()
{
    if (started && target != nullptr)
        SettleTween();
}

void KiteButtonTweenReaction::OnHover(bool over)
{
    if (!GetEnabled())
        return;
    if (!started)
        Start();
    TweenTo(over ? kHoverPose : kRestPose);
}

void KiteButtonTweenReaction::OnPress(bool pressed)
{
    NotePress(pressed);
    if (!GetEnabled())
        return;
    if (!started)
        Start();
    TweenTo(pressed ? kPressedPose : (Highlighted() ? kHoverPose : kRestPose));
}

void KiteButtonTweenReaction::OnSelect(bool selected)
{
    if (GetEnabled() && (!selected || UICamera::GetCurrentScheme() == UICamera::kControllerScheme))
        OnHover(selected);
}

bool KiteButtonTweenReaction::Highlighted()
{
    return UICamera::IsHovered(GetGameObject());
}
} // namespace Game

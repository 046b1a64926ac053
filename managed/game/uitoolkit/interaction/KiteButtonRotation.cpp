#include "managed/game/uitoolkit/interaction/KiteButtonRotation.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteButtonRotation, Game::KiteButtonTweenReaction)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Interaction/Button Rotation");
    using Game::KiteButtonRotation;
}

namespace Game
{
using TessalyEngine::Quaternion;

void KiteButtonRotation::CaptureRest()
{
    restRotation = target->GetLocalRotation();
}

void KiteButtonRotation::TweenTo(Pose pose)
{
    Quaternion value = restRotation;
    if (pose == kHoverPose)
        value = Quaternion::Multiply(restRotation, Quaternion::FromEuler(hoverRotation));
    else if (pose == kPressedPose)
        value = Quaternion::Multiply(restRotation, Quaternion::FromEuler(pressedRotation));
    StartTween<KiteTweenRotation>(value);
}

} // namespace Game

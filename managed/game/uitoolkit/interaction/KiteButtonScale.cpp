#include "managed/game/uitoolkit/interaction/KiteButtonScale.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteButtonScale, Game::KiteButtonTweenReaction)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Interaction/Button Scale");
    using Game::KiteButtonScale;
}

namespace Game
{
using TessalyEngine::Vector3;

void KiteButtonScale::CaptureRest()
{
    restScale = target->GetLocalScale();
}

void KiteButtonScale::TweenTo(Pose pose)
{
    Vector3 value = restScale;
    if (pose == kHoverPose)
        value = Vector3::MulComponents(restScale, hoverScale);
    else if (pose == kPressedPose)
        value = Vector3::MulComponents(restScale, pressedScale);
    StartTween<KiteTweenScale>(value);
}

} // namespace Game

#pragma once
#include "managed/engine/Quaternion.h"
#include "managed/engine/Vector3.h"
#include "managed/game/uitoolkit/interaction/KiteButtonTweenReaction.h"
#include "managed/game/uitoolkit/tweens/KiteTweenRotation.h"

namespace Game
{
// Turns the target by Euler angles (degrees, after its rest rotation) while hovered or pressed.
class KiteButtonRotation : public KiteButtonTweenReaction
{
    PRAVIX_OBJECT(KiteButtonRotation, KiteButtonTweenReaction)
public:
    KiteButtonRotation() = default;

    PRAVIX_FIELD(hoverRotation, pravix::kFieldPublic, TessalyEngine::Vector3);
    PRAVIX_FIELD(pressedRotation, pravix::kFieldPublic, TessalyEngine::Vector3);
    TessalyEngine::Quaternion restRotation = TessalyEngine::Quaternion(0.0f, 0.0f, 0.0f, 1.0f);

protected:
    void CaptureRest() override;
    void TweenTo(Pose pose) override;
    void SettleTween() override { SettleTweenAt<KiteTweenRotation>(restRotation); }
};
} // namespace Game

#pragma once
#include "managed/engine/Vector3.h"
#include "managed/game/uitoolkit/interaction/KiteButtonTweenReaction.h"
#include "managed/game/uitoolkit/tweens/KiteTweenScale.h"

namespace Game
{
// Scales the target by factors of its rest scale while hovered or pressed.
class KiteButtonScale : public KiteButtonTweenReaction
{
    PRAVIX_OBJECT(KiteButtonScale, KiteButtonTweenReaction)
public:
    KiteButtonScale() = default;

    PRAVIX_FIELD(hoverScale, pravix::kFieldPublic, TessalyEngine::Vector3) = TessalyEngine::Vector3(1.1f, 1.1f, 1.1f);
    PRAVIX_FIELD(pressedScale, pravix::kFieldPublic, TessalyEngine::Vector3) = TessalyEngine::Vector3(1.05f, 1.05f,
                                                                                                      1.05f);
    TessalyEngine::Vector3 restScale = TessalyEngine::Vector3::OneVector();

protected:
    void CaptureRest() override;
    void TweenTo(Pose pose) override;
    void SettleTween() override { SettleTweenAt<KiteTweenScale>(restScale); }
};
} // namespace Game

#pragma once
#include "managed/engine/Vector3.h"
#include "managed/game/uitoolkit/interaction/KiteButtonTweenReaction.h"
#include "managed/game/uitoolkit/tweens/KiteTweenPosition.h"

namespace Game
{
// Moves the target by an offset while hovered or pressed; a drag that leaves or comes back after a
// press follows too.
class KiteButtonOffset : public KiteButtonTweenReaction
{
    PRAVIX_OBJECT(KiteButtonOffset, KiteButtonTweenReaction)
public:
    KiteButtonOffset() = default;

    PRAVIX_MESSAGE(void, OnDragOver);
    PRAVIX_MESSAGE(void, OnDragOut);

    PRAVIX_FIELD(hoverOffset, pravix::kFieldPublic, TessalyEngine::Vector3);
    PRAVIX_FIELD(pressedOffset, pravix::kFieldPublic, TessalyEngine::Vector3) = TessalyEngine::Vector3(2.0f, -2.0f,
                                                                                                       0.0f);
    TessalyEngine::Vector3 restPosition;
    bool isPressed = false;

protected:
    void CaptureRest() override;
    void TweenTo(Pose pose) override;
    void SettleTween() override { SettleTweenAt<KiteTweenPosition>(restPosition); }
    void NotePress(bool pressed) override { isPressed = pressed; }
};
} // namespace Game

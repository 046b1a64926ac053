#pragma once
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/tweens/KiteTweenBase.h"

namespace Game
{
// What the button offset, rotation and scale share: a target transform that eases (in and out) to a
// hover pose while hovered, a pressed pose while pressed and back to the pose it had at start. The
// poses and the tween that carries them are the derived component's.
class KiteButtonTweenReaction : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteButtonTweenReaction, TessalyEngine::PravixBehaviour)
public:
    enum Pose
    {
        kRestPose,
        kHoverPose,
        kPressedPose,
    };

    KiteButtonTweenReaction() = default;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, OnDisable);
    PRAVIX_MESSAGE(void, OnHover, bool over);
    PRAVIX_MESSAGE(void, OnPress, bool pressed);
    // Selection highlights only under the controller; losing it always returns to rest.
    PRAVIX_MESSAGE(void, OnSelect, bool selected);

    // The component's own transform when none is set at start.
    PRAVIX_FIELD(target, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
    PRAVIX_FIELD(duration, pravix::kFieldPublic, float) = 0.2f;
    bool started = false;

protected:
    // Records the target's pose as the rest pose.
    virtual void CaptureRest() = 0;
    // Starts the tween toward the pose, eased in and out.
    virtual void TweenTo(Pose pose) = 0;
    // Puts the target's tween, when it has one, at rest and stops it.
    virtual void SettleTween() = 0;
    // The derived components' steps: their tween of the target toward the value, eased in and out; the
    // target's tween of that kind, when it has one, put at the rest value and stopped.
    template <class Tween, class Value> void StartTween(Value value)
    {
        if (Tween* tween = Tween::StartOn(target->GetGameObject(), duration, value))
            tween->method = KiteTweenBase::kEaseInOut;
    }
    template <class Tween, class Value> void SettleTweenAt(Value rest)
    {
        if (auto* tween = target->GetComponent<Tween>())
        {
            tween->SetValue(rest);
            tween->SetEnabled(false);
        }
    }
    // Hears every press, the component enabled or not.
    virtual void NotePress(bool) {}
    bool Highlighted();
};
} // namespace Game

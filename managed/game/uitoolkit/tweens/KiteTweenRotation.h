#pragma once
#include "managed/engine/GameObject.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Vector3.h"
#include "managed/game/uitoolkit/tweens/KiteTweenBase.h"

namespace Game
{
// Turns its object's local rotation between two sets of Euler angles: angle by angle, so 0 to 350 turns
// the long way, or along the shortest arc when quaternionLerp is set.
class KiteTweenRotation : public KiteTweenBase
{
    PRAVIX_OBJECT(KiteTweenRotation, KiteTweenBase)
public:
    KiteTweenRotation() = default;

    static KiteTweenRotation* StartOn(TessalyEngine::GameObject* gameObject, float duration,
                                      TessalyEngine::Quaternion rotation);

    TessalyEngine::Quaternion GetValue();
    void SetValue(TessalyEngine::Quaternion value);
    [[deprecated("Use 'value' instead")]] TessalyEngine::Quaternion GetRotation() { return GetValue(); }
    [[deprecated("Use 'value' instead")]] void SetRotation(TessalyEngine::Quaternion value) { SetValue(value); }
    void SetFromToCurrent() override { from = GetValue().GetEulerAngles(); }
    void SetToToCurrent() override { to = GetValue().GetEulerAngles(); }
    void AssumeFrom() { SetValue(TessalyEngine::Quaternion::FromEuler(from)); }
    void AssumeTo() { SetValue(TessalyEngine::Quaternion::FromEuler(to)); }

    // Euler angles in degrees.
    PRAVIX_FIELD(from, pravix::kFieldPublic, TessalyEngine::Vector3);
    PRAVIX_FIELD(to, pravix::kFieldPublic, TessalyEngine::Vector3);
    PRAVIX_FIELD(quaternionLerp, pravix::kFieldPublic, bool) = false;

protected:
    void Apply(float factor, bool finished) override;
};
} // namespace Game

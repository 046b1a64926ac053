#pragma once
#include "managed/engine/GameObject.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Vector3.h"
#include "managed/game/uitoolkit/tweens/KiteTweenProperty.h"

namespace Game
{
// Turns its object's local rotation between two sets of Euler angles: angle by angle, so 0 to 350 turns
// the long way, or along the shortest arc when quaternionLerp is set.
class KiteTweenRotation : public KiteTweenProperty<KiteTweenRotation, TessalyEngine::Quaternion,
                                                   KiteTweenActions::kCurrentValueAndAssume, TessalyEngine::Vector3>
{
    PRAVIX_OBJECT_THROUGH(KiteTweenRotation, KiteTweenBase, KiteTweenProperty)
public:
    KiteTweenRotation() = default;

    TessalyEngine::Quaternion GetValue();
    void SetValue(TessalyEngine::Quaternion value);
    [[deprecated("Use 'value' instead")]] TessalyEngine::Quaternion GetRotation() { return GetValue(); }
    [[deprecated("Use 'value' instead")]] void SetRotation(TessalyEngine::Quaternion value) { SetValue(value); }
    static TessalyEngine::Vector3 ToStored(TessalyEngine::Quaternion value) { return value.GetEulerAngles(); }
    static TessalyEngine::Quaternion FromStored(TessalyEngine::Vector3 value)
    {
        return TessalyEngine::Quaternion::FromEuler(value);
    }

    // Euler angles in degrees.
    PRAVIX_FIELD(from, pravix::kFieldPublic, TessalyEngine::Vector3);
    PRAVIX_FIELD(to, pravix::kFieldPublic, TessalyEngine::Vector3);
    PRAVIX_FIELD(quaternionLerp, pravix::kFieldPublic, bool) = false;

protected:
    void Apply(float factor, bool finished) override;
};
} // namespace Game

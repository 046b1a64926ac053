#pragma once
#include "managed/game/uitoolkit/tweens/KiteTweenCameraValue.h"

namespace Game
{
// Changes the field of view, in degrees, of the camera on its object.
class KiteTweenFieldOfView
    : public KiteTweenCameraValue<KiteTweenFieldOfView, &TessalyEngine::Camera::GetFieldOfView,
                                  &TessalyEngine::Camera::SetFieldOfView, KiteTweenActions::kCurrentValueAndAssume>
{
    PRAVIX_OBJECT_THROUGH(KiteTweenFieldOfView, KiteTweenBase, KiteTweenCameraValue)
public:
    KiteTweenFieldOfView() = default;

    [[deprecated("Use 'value' instead")]] float GetFieldOfView() { return GetValue(); }
    [[deprecated("Use 'value' instead")]] void SetFieldOfView(float value) { SetValue(value); }

    PRAVIX_FIELD(from, pravix::kFieldPublic, float) = 45.0f;
    PRAVIX_FIELD(to, pravix::kFieldPublic, float) = 45.0f;
};
} // namespace Game

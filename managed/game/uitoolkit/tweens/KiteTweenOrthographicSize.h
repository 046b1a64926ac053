#pragma once
#include "managed/game/uitoolkit/tweens/KiteTweenCameraValue.h"

namespace Game
{
// Changes the orthographic size of the camera on its object.
class KiteTweenOrthographicSize
    : public KiteTweenCameraValue<KiteTweenOrthographicSize, &TessalyEngine::Camera::GetOrthographicSize,
                                  &TessalyEngine::Camera::SetOrthographicSize, KiteTweenActions::kCurrentValue>
{
    PRAVIX_OBJECT_THROUGH(KiteTweenOrthographicSize, KiteTweenBase, KiteTweenCameraValue)
public:
    KiteTweenOrthographicSize() = default;

    [[deprecated("Use 'value' instead")]] float GetOrthographicSize() { return GetValue(); }
    [[deprecated("Use 'value' instead")]] void SetOrthographicSize(float value) { SetValue(value); }

    PRAVIX_FIELD(from, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(to, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game

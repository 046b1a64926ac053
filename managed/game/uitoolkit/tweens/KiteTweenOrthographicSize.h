#pragma once
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/game/uitoolkit/tweens/KiteTweenProperty.h"

namespace Game
{
// Changes the orthographic size of the camera on its object, which it requires.
class KiteTweenOrthographicSize
    : public KiteTweenProperty<KiteTweenOrthographicSize, float, KiteTweenActions::kCurrentValue>
{
    PRAVIX_OBJECT_THROUGH(KiteTweenOrthographicSize, KiteTweenBase, KiteTweenProperty)
public:
    KiteTweenOrthographicSize() = default;

    float GetValue();
    void SetValue(float value);
    [[deprecated("Use 'value' instead")]] float GetOrthographicSize() { return GetValue(); }
    [[deprecated("Use 'value' instead")]] void SetOrthographicSize(float value) { SetValue(value); }

    PRAVIX_FIELD(from, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(to, pravix::kFieldPublic, float) = 1.0f;

protected:
    // Unclamped, so a curve that overshoots carries the value past `to`.
    void Apply(float factor, bool finished) override;

private:
    TessalyEngine::Camera* FindCamera();

    pravix::Ref<TessalyEngine::Camera> m_Camera;
};
} // namespace Game

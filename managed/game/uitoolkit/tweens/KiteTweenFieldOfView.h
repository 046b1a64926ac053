#pragma once
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/game/uitoolkit/tweens/KiteTweenProperty.h"

namespace Game
{
// Changes the field of view, in degrees of the camera on its object, which it requires.
class KiteTweenFieldOfView
    : public KiteTweenProperty<KiteTweenFieldOfView, float, KiteTweenActions::kCurrentValueAndAssume>
{
    PRAVIX_OBJECT_THROUGH(KiteTweenFieldOfView, KiteTweenBase, KiteTweenProperty)
public:
    KiteTweenFieldOfView() = default;

    float GetValue();
    void SetValue(float value);
    [[deprecated("Use 'value' instead")]] float GetFieldOfView() { return GetValue(); }
    [[deprecated("Use 'value' instead")]] void SetFieldOfView(float value) { SetValue(value); }

    PRAVIX_FIELD(from, pravix::kFieldPublic, float) = 45.0f;
    PRAVIX_FIELD(to, pravix::kFieldPublic, float) = 45.0f;

protected:
    // Unclamped, so a curve that overshoots carries the value past `to`.
    void Apply(float factor, bool finished) override;

private:
    TessalyEngine::Camera* FindCamera();

    pravix::Ref<TessalyEngine::Camera> m_Camera;
};
} // namespace Game

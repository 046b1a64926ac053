#pragma once
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/game/uitoolkit/tweens/KiteTweenBase.h"

namespace Game
{
// Changes the field of view, in degrees of the camera on its object, which it requires.
class KiteTweenFieldOfView : public KiteTweenBase
{
    PRAVIX_OBJECT(KiteTweenFieldOfView, KiteTweenBase)
public:
    KiteTweenFieldOfView() = default;

    static KiteTweenFieldOfView* StartOn(TessalyEngine::GameObject* gameObject, float duration, float fieldOfView);

    float GetValue();
    void SetValue(float value);
    [[deprecated("Use 'value' instead")]] float GetFieldOfView() { return GetValue(); }
    [[deprecated("Use 'value' instead")]] void SetFieldOfView(float value) { SetValue(value); }
    void SetFromToCurrent() override { from = GetValue(); }
    void SetToToCurrent() override { to = GetValue(); }
    void AssumeFrom() { SetValue(from); }
    void AssumeTo() { SetValue(to); }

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

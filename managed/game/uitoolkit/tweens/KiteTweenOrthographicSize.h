#pragma once
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/game/uitoolkit/tweens/KiteTweenBase.h"

namespace Game
{
// Changes the orthographic size of the camera on its object, which it requires.
class KiteTweenOrthographicSize : public KiteTweenBase
{
    PRAVIX_OBJECT(KiteTweenOrthographicSize, KiteTweenBase)
public:
    KiteTweenOrthographicSize() = default;

    static KiteTweenOrthographicSize* StartOn(TessalyEngine::GameObject* gameObject, float duration, float size);

    float GetValue();
    void SetValue(float value);
    [[deprecated("Use 'value' instead")]] float GetOrthographicSize() { return GetValue(); }
    [[deprecated("Use 'value' instead")]] void SetOrthographicSize(float value) { SetValue(value); }
    void SetFromToCurrent() override { from = GetValue(); }
    void SetToToCurrent() override { to = GetValue(); }
    void AssumeFrom() { SetValue(from); }
    void AssumeTo() { SetValue(to); }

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

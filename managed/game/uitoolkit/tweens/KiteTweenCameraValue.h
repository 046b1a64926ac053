#pragma once
#include "managed/engine/Camera.h"
#include "managed/game/uitoolkit/tweens/KiteTweenProperty.h"

namespace Game
{
// A property tween of a value of the camera on its object, which it requires (searched again while none
// is cached), read and written by Get and Set. Unclamped, so a curve that overshoots carries the value
// past `to`.
template <class Self, float (TessalyEngine::Camera::*Get)(), void (TessalyEngine::Camera::*Set)(float),
          KiteTweenActions Actions>
class KiteTweenCameraValue : public KiteTweenProperty<Self, float, Actions>
{
    using Property = KiteTweenProperty<Self, float, Actions>;

public:
    KiteTweenCameraValue() = default;
    explicit KiteTweenCameraValue(pravix::NoInitTag tag) : Property(tag) {}

    float GetValue() { return (FindCamera()->*Get)(); }
    void SetValue(float value) { (FindCamera()->*Set)(value); }

protected:
    void Apply(float factor, bool) override
    {
        const Self& self = static_cast<const Self&>(*this);
        SetValue(self.from * (1.0f - factor) + self.to * factor);
    }

private:
    TessalyEngine::Camera* FindCamera()
    {
        if (m_Camera == nullptr)
            m_Camera = this->template GetComponent<TessalyEngine::Camera>();
        return m_Camera.Get();
    }

    pravix::Ref<TessalyEngine::Camera> m_Camera;
};
} // namespace Game

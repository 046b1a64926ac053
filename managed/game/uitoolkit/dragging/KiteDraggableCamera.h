#pragma once
#include "managed/engine/Bounds.h"
#include "managed/engine/Camera.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/game/uitoolkit/dragging/KiteDragEffect.h"
#include "managed/game/uitoolkit/widgets/KiteRoot.h"

namespace Game
{
// On a camera's object: pans the camera against the drags forwarded by KiteDragCamera, with momentum
// after the release and the wheel pushing it, keeping the view over the widgets below boundsRoot.
class KiteDraggableCamera : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteDraggableCamera, TessalyEngine::PravixBehaviour)
public:
    KiteDraggableCamera() = default;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);

    void HandlePress(bool pressed);
    void HandleDrag(TessalyEngine::Vector2 delta);
    void HandleScroll(float amount);
    // The world offset that would bring the bounds inside the view; zero with nothing to bound.
    TessalyEngine::Vector3 BoundsCorrection();
    // True when a correction was needed and applied, at once or by a spring.
    bool KeepInBounds(bool immediate);
    TessalyEngine::Vector2 GetVelocity() const { return m_Velocity; }
    void SetVelocity(TessalyEngine::Vector2 value) { m_Velocity = value; }
    float GetWheelVelocity() const { return m_WheelVelocity; }

    PRAVIX_FIELD(boundsRoot, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
    PRAVIX_FIELD(dragScale, pravix::kFieldPublic, TessalyEngine::Vector2){1.0f, 1.0f};
    PRAVIX_FIELD(wheelFactor, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(effect, pravix::kFieldPublic, KiteDragEffect) = KiteDragEffect::SpringBack;
    // The first drag after each press only arms the drag.
    PRAVIX_FIELD(skipFirstDrag, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(momentumFactor, pravix::kFieldPublic, float) = 35.0f;

private:
    void StopSpring();

    pravix::Ref<TessalyEngine::Camera> m_Camera;
    pravix::Ref<TessalyEngine::Transform> m_Transform;
    pravix::Ref<KiteRoot> m_Root;
    TessalyEngine::Bounds m_Bounds;
    TessalyEngine::Vector2 m_Velocity;
    float m_WheelVelocity = 0.0f;
    bool m_Pressed = false;
    bool m_DragSeen = false;
};
} // namespace Game

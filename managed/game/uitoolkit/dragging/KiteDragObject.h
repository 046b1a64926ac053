#pragma once
#include <cstdint>

#include "managed/engine/Bounds.h"
#include "managed/engine/PlaneEquation.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/game/uitoolkit/dragging/KiteDragEffect.h"

namespace Game
{
class KitePanel;
class KiteWidget;

// On an object that takes pointer events: dragging over it slides the target along a plane facing the
// camera, with momentum after the release, the scroll wheel pushing it, and optionally held inside the clip
// region of the panel above it.
class KiteDragObject : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteDragObject, TessalyEngine::PravixBehaviour)
public:
    KiteDragObject() = default;

    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, OnDisable) { m_Moved = false; }
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OnPress, bool pressed);
    // The pointer's position is followed, not the delta.
    PRAVIX_MESSAGE(void, OnDrag, TessalyEngine::Vector2 delta);
    PRAVIX_MESSAGE(void, OnScroll, float amount);

    void FindClipPanel();
    void UpdateContentBounds();
    void Move(TessalyEngine::Vector3 worldOffset);
    // Settles the target on whole local units and drops all momentum.
    void StopMotion();
    void StopSpring();

    TessalyEngine::Vector3 GetAxisScale() const { return axisScale; }
    void SetAxisScale(TessalyEngine::Vector3 value) { axisScale = value; }
    TessalyEngine::Vector3 GetVelocity() const { return m_Velocity; }
    TessalyEngine::Vector3 GetWheelVelocity() const { return m_WheelVelocity; }
    bool IsHeld() const { return m_Held; }

    PRAVIX_FIELD(target, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
    PRAVIX_FIELD(clipPanel, pravix::kFieldPublic, pravix::Ref<KitePanel>);
    PRAVIX_FIELD(wheelDirection, pravix::kFieldPublic, TessalyEngine::Vector3);
    PRAVIX_FIELD(keepInsidePanel, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(contentWidget, pravix::kFieldPublic, pravix::Ref<KiteWidget>);
    PRAVIX_FIELD(effect, pravix::kFieldPublic, KiteDragEffect) = KiteDragEffect::SpringBack;
    PRAVIX_FIELD(momentumFactor, pravix::kFieldPublic, float) = 35.0f;
    PRAVIX_FIELD(axisScale, pravix::kFieldPublic, TessalyEngine::Vector3){1.0f, 1.0f, 0.0f};
    // An older single-number wheel setting, turned into wheelDirection on enable.
    PRAVIX_FIELD(legacyWheelFactor, pravix::kFieldPublic, float) = 0.0f;

private:
    TessalyEngine::PlaneEquation m_Plane;
    TessalyEngine::Vector3 m_TargetPosition;
    TessalyEngine::Vector3 m_LastHit;
    TessalyEngine::Vector3 m_Velocity;
    TessalyEngine::Vector3 m_WheelVelocity;
    TessalyEngine::Bounds m_Bounds;
    int32_t m_PointerId = 0;
    bool m_Moved = false;
    bool m_Held = false;
};
} // namespace Game

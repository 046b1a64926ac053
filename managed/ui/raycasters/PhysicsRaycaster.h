#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "managed/engine/Camera.h"
#include "managed/engine/RaycastHit.h"
#include "managed/engine/Serialization.h"
#include "managed/ui/raycasters/RaycasterBase.h"

namespace TessalyEngine::UI
{
// Finds 3D colliders along the pointer ray of its camera (the camera on its own object, else the main
// camera), nearest first.
class PhysicsRaycaster : public RaycasterBase
{
    PRAVIX_OBJECT(PhysicsRaycaster, RaycasterBase)
public:
    static constexpr int32_t kNoCameraDepth = 0xFFFFFF;

    PhysicsRaycaster() = default;

    Camera* GetEventCamera() override;
    int32_t GetDepth();
    int32_t GetFinalEventMask();
    int32_t GetEventMask() const { return m_EventMask; }
    void SetEventMask(int32_t mask) { m_EventMask = mask; }
    void Raycast(PointerEventRecord* record, ResultList* results) override;

protected:
    // The ray through the record's position and the length of the camera's view; false without a camera.
    bool PointerRay(PointerEventRecord* record, Ray& ray, float& length);

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    static constexpr int64_t kMinimumHits = 8;

    pravix::Ref<Camera> m_EventCamera;
    SERIALIZED_FIELD(m_EventMask, pravix::kFieldFamily, int32_t) = -1;
    // Where each cast writes its 3D hits, kept so that a steady frame allocates nothing; emptied after
    // each cast.
    pravix::Ref<pravix::Array<RaycastHit>> m_Hits;
};

// Finds 2D colliders along the pointer ray, in the order the physics reports them, with the sorting
// layer and order of their sprite renderers.
class Physics2DRaycaster : public PhysicsRaycaster
{
    PRAVIX_OBJECT(Physics2DRaycaster, PhysicsRaycaster)
public:
    Physics2DRaycaster() = default;

    void Raycast(PointerEventRecord* record, ResultList* results) override;
};
} // namespace TessalyEngine::UI

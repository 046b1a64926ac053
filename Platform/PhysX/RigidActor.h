#pragma once
#include <cstdint>

#include "Platform/PhysX/Allocator.h"
#include "Platform/PhysX/Shape.h"

namespace physx
{
class Scene;

enum class ActorType : uint8_t
{
    kRigidStatic,
    kRigidDynamic,
};

// An actor with a global pose and the shapes it owns. Made by Physics, released with Release, which takes
// it out of its scene first.
class RigidActor
{
public:
    RigidActor(const RigidActor&) = delete;
    RigidActor& operator=(const RigidActor&) = delete;

    virtual ~RigidActor();

    ActorType GetType() const { return m_Type; }
    Scene* GetScene() const { return m_Scene; }
    void Release();

    const Transform& GetGlobalPose() const { return m_Pose; }
    // An invalid pose (not finite, or a rotation that is not unit length) is reported and ignored.
    virtual void SetGlobalPose(const Transform& pose, bool autowake = true);

    // Null, with a report, for an invalid geometry or while the scene steps.
    Shape* CreateShape(const Geometry& geometry, Material& material, ShapeFlags flags);
    // Detaches and releases the shape; its touching pairs report touch lost with the removed flags.
    void DetachShape(Shape& shape, bool wakeOnLostTouch = true);
    uint32_t GetNbShapes() const { return static_cast<uint32_t>(m_Shapes.size()); }
    uint32_t GetShapes(Shape** buffer, uint32_t size, uint32_t start = 0) const;

    void* userData = nullptr;

protected:
    friend class Scene;

    explicit RigidActor(ActorType type, const Transform& pose) : m_Type(type), m_Pose(pose) {}

    ActorType m_Type;
    Transform m_Pose;
    Scene* m_Scene = nullptr;
    // The actor's place in its scene's list while it is in one.
    uint32_t m_SceneSlot = 0;
    Vector<Shape*> m_Shapes;
};
} // namespace physx

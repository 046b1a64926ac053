#include "Platform/PhysX/RigidActor.h"

#include <algorithm>

#include "Platform/PhysX/Scene.h"

namespace physx
{
RigidActor::~RigidActor()
{
    for (Shape* shape : m_Shapes)
        Delete(shape);
}

void RigidActor::Release()
{
    if (m_Scene)
    {
        if (!m_Scene->ChangeAllowed("RigidActor::Release"))
            return;
        m_Scene->RemoveActor(*this, true);
    }
    Delete(this);
}

void RigidActor::SetGlobalPose(const Transform& pose, bool)
{
    if (m_Scene && !m_Scene->ChangeAllowed("RigidActor::SetGlobalPose"))
        return;
    if (!pose.IsValid())
    {
        PHYSX_REPORT(kInvalidParameter, "RigidActor::SetGlobalPose: the pose is not valid");
        return;
    }
    m_Pose = pose;
    if (m_Scene)
        m_Scene->RefreshBounds(*this);
}

Shape* RigidActor::CreateShape(const Geometry& geometry, Material& material, ShapeFlags flags)
{
    if (m_Scene && !m_Scene->ChangeAllowed("RigidActor::CreateShape"))
        return nullptr;
    if (!geometry.IsValid())
    {
        PHYSX_REPORT(kInvalidParameter, "RigidActor::CreateShape: the geometry is not valid");
        return nullptr;
    }
    if ((flags & kTriggerShape) && (flags & kSimulationShape))
    {
        PHYSX_REPORT(kInvalidParameter, "RigidActor::CreateShape: a trigger shape cannot be a simulation shape");
        return nullptr;
    }
    Shape* shape = New<Shape>("Shape", *this, geometry, material, flags);
    if (!shape)
        return nullptr;
    m_Shapes.push_back(shape);
    if (m_Scene)
        m_Scene->AttachShape(*shape);
    return shape;
}

void RigidActor::DetachShape(Shape& shape, bool wakeOnLostTouch)
{
    if (m_Scene && !m_Scene->ChangeAllowed("RigidActor::DetachShape"))
        return;
    const auto found = std::find(m_Shapes.begin(), m_Shapes.end(), &shape);
    if (found == m_Shapes.end())
    {
        PHYSX_REPORT(kInvalidParameter, "RigidActor::DetachShape: the shape is not on this actor");
        return;
    }
    if (m_Scene)
        m_Scene->DetachShape(shape, wakeOnLostTouch);
    m_Shapes.erase(found);
    Delete(&shape);
}

uint32_t RigidActor::GetShapes(Shape** buffer, uint32_t size, uint32_t start) const
{
    uint32_t n = 0;
    for (uint32_t i = start; i < m_Shapes.size() && n < size; ++i)
        buffer[n++] = m_Shapes[i];
    return n;
}
} // namespace physx

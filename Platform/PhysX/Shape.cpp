#include "Platform/PhysX/Shape.h"

#include "Platform/PhysX/GeometryQuery.h"
#include "Platform/PhysX/RigidActor.h"
#include "Platform/PhysX/Scene.h"

namespace physx
{
Shape::Shape(RigidActor& actor, const Geometry& geometry, Material& material, ShapeFlags flags)
    : m_Actor(&actor), m_Geometry(geometry), m_Material(&material), m_Flags(flags)
{
}

bool Shape::ChangeAllowed() const
{
    const Scene* scene = m_Actor->GetScene();
    return !scene || scene->ChangeAllowed("changing a shape");
}

void Shape::SetGeometry(const Geometry& geometry)
{
    if (!ChangeAllowed())
        return;
    if (!geometry.IsValid() || geometry.GetType() != m_Geometry.GetType())
    {
        PHYSX_REPORT(kInvalidParameter, "Shape::SetGeometry: the geometry is invalid or of another kind");
        return;
    }
    m_Geometry = geometry;
    if (Scene* scene = m_Actor->GetScene())
        scene->RefreshBounds(*m_Actor);
}

void Shape::SetLocalPose(const Transform& pose)
{
    if (!ChangeAllowed())
        return;
    if (!pose.IsValid())
    {
        PHYSX_REPORT(kInvalidParameter, "Shape::SetLocalPose: the pose is not valid");
        return;
    }
    m_LocalPose = pose;
    if (Scene* scene = m_Actor->GetScene())
        scene->RefreshBounds(*m_Actor);
}

Transform Shape::GetWorldPose() const
{
    return m_Actor->GetGlobalPose() * m_LocalPose;
}

Bounds3 Shape::GetWorldBounds(float inflation) const
{
    return GeometryQuery::GetWorldBounds(m_Geometry, GetWorldPose(), inflation);
}

void Shape::SetFlags(ShapeFlags flags)
{
    if (!ChangeAllowed())
        return;
    if ((flags & kTriggerShape) && (flags & kSimulationShape))
    {
        PHYSX_REPORT(kInvalidParameter, "Shape::SetFlags: a trigger shape cannot be a simulation shape");
        return;
    }
    if ((flags ^ m_Flags) & (kTriggerShape | kSimulationShape))
        m_Refilter = true;
    m_Flags = flags;
}

void Shape::SetSimulationFilterData(const FilterData& data)
{
    if (!ChangeAllowed())
        return;
    m_SimulationFilterData = data;
    m_Refilter = true;
}

void Shape::SetContactOffset(float offset)
{
    if (!ChangeAllowed())
        return;
    if (!(offset > 0.0f) || !std::isfinite(offset) || offset <= m_RestOffset)
    {
        PHYSX_REPORT(kInvalidParameter,
                     "Shape::SetContactOffset: the offset must be positive and above the rest offset");
        return;
    }
    m_ContactOffset = offset;
    if (Scene* scene = m_Actor->GetScene())
        scene->RefreshBounds(*m_Actor);
}

void Shape::SetRestOffset(float offset)
{
    if (!ChangeAllowed())
        return;
    if (!std::isfinite(offset) || offset >= m_ContactOffset)
    {
        PHYSX_REPORT(kInvalidParameter, "Shape::SetRestOffset: the offset must lie below the contact offset");
        return;
    }
    m_RestOffset = offset;
}
} // namespace physx

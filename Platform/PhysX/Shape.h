#pragma once
#include <cstdint>

#include "Platform/PhysX/Bounds3.h"
#include "Platform/PhysX/FilterData.h"
#include "Platform/PhysX/Geometry.h"
#include "Platform/PhysX/Material.h"

namespace physx
{
class RigidActor;

enum ShapeFlag : uint8_t
{
    kSimulationShape = 0x1,
    kSceneQueryShape = 0x2,
    kTriggerShape = 0x4,
    kVisualization = 0x8,
};
using ShapeFlags = uint8_t;

// A geometry at a local pose on one actor, with one material and two filter records. Made by its actor,
// which owns it. Changes are not allowed while the actor's scene steps.
class Shape
{
public:
    Shape(RigidActor& actor, const Geometry& geometry, Material& material, ShapeFlags flags);
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;

    RigidActor* GetActor() const { return m_Actor; }
    const Geometry& GetGeometry() const { return m_Geometry; }
    // Keeps the old geometry, with a report, when the new one is invalid or of another kind.
    void SetGeometry(const Geometry& geometry);

    const Transform& GetLocalPose() const { return m_LocalPose; }
    void SetLocalPose(const Transform& pose);
    Transform GetWorldPose() const;
    Bounds3 GetWorldBounds(float inflation = 1.0f) const;

    Material* GetMaterial() const { return m_Material; }
    void SetMaterial(Material& material) { m_Material = &material; }

    ShapeFlags GetFlags() const { return m_Flags; }
    // A trigger shape never simulates: flags with both bits are reported and ignored.
    void SetFlags(ShapeFlags flags);

    FilterData GetSimulationFilterData() const { return m_SimulationFilterData; }
    // Setting it, even to the same words, makes the scene run the filter shader on this shape's pairs again.
    void SetSimulationFilterData(const FilterData& data);
    FilterData GetQueryFilterData() const { return m_QueryFilterData; }
    void SetQueryFilterData(const FilterData& data) { m_QueryFilterData = data; }

    float GetContactOffset() const { return m_ContactOffset; }
    float GetRestOffset() const { return m_RestOffset; }
    // The contact offset must be positive and above the rest offset.
    void SetContactOffset(float offset);
    void SetRestOffset(float offset);

    void* userData = nullptr;

private:
    friend class Scene;
    friend class RigidDynamic;

    // The scene's handle for this shape: its slot while in a scene, else kNoSlot.
    static constexpr uint32_t kNoSlot = 0xFFFFFFFFu;
    uint32_t m_Slot = kNoSlot;
    // The pairs of the shape go through the filter shader again at the next step.
    bool m_Refilter = false;

    bool ChangeAllowed() const;

    RigidActor* m_Actor;
    Geometry m_Geometry;
    Transform m_LocalPose;
    Material* m_Material;
    ShapeFlags m_Flags;
    FilterData m_SimulationFilterData;
    FilterData m_QueryFilterData;
    float m_ContactOffset = 0.02f;
    float m_RestOffset = 0.0f;
};
} // namespace physx

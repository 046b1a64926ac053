#include "Runtime/ParticleSystem/Modules/ShapeModule.h"

#include <algorithm>

void ShapeModule::ResetToDefaults()
{
    enabled = true;
    type = kConeBase;
    radius = 1;
    angle = 25;
    length = 5;
    boxX = 1;
    boxY = 1;
    boxZ = 1;
    arc = 360;
    placementMode = kMeshPlacementVertex;
    m_MeshMaterialIndex = 0;
    m_MeshNormalOffset = 0;
    m_MeshScale = 1;
    m_UseMeshMaterialIndex = false;
    m_UseMeshColors = true;
    alignToDirection = false;
    randomDirectionAmount = 0;
    sphericalDirectionAmount = 0;
    totalArea = 0;
    resolvedMesh = nullptr;
    meshBounds = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

namespace
{
// Comparisons that are false for NaN, so a stored NaN takes the floor.
float AtLeastOrFloor(float value, float floor)
{
    return value > floor ? value : floor;
}
} // namespace

void ShapeModule::CheckConsistency()
{
    type = static_cast<EmitterShapeType>(std::clamp<int32_t>(type, kSphereVolume, kBoxEdges));
    placementMode = static_cast<MeshPlacementMode>(
        std::clamp<int32_t>(placementMode, kMeshPlacementVertex, kMeshPlacementTriangle));
    angle = std::clamp(angle, 0.0f, 90.0f);
    radius = AtLeastOrFloor(radius, 0.01f);
    length = AtLeastOrFloor(length, 0.0f);
    boxX = AtLeastOrFloor(boxX, 0.0f);
    boxY = AtLeastOrFloor(boxY, 0.0f);
    boxZ = AtLeastOrFloor(boxZ, 0.0f);
    arc = std::clamp(arc, 0.0f, 360.0f);
    randomDirectionAmount = std::clamp(randomDirectionAmount, 0.0f, 1.0f);
    sphericalDirectionAmount = std::clamp(sphericalDirectionAmount, 0.0f, 1.0f);
    if (resolvedMesh != nullptr)
        m_MeshMaterialIndex = std::clamp<int32_t>(m_MeshMaterialIndex, 0,
                                                  std::max<int32_t>(int32_t(resolvedMesh->SubMeshCount()) - 1, 0));
}

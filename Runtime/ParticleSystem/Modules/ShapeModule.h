#pragma once
#include <cstdint>
#include <type_traits>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/UserList.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Renderer/MeshRenderer.h"
#include "Runtime/Graphics/Renderer/SkinnedMeshRenderer.h"
#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/Modules/ShapeMath.h"
#include "Runtime/ParticleSystem/Values/Random4.h"

class ParticleBuffer;
class SharedMeshData;

// One triangle of the sampled mesh: its area, its corners' vertex indices and the place of its
// sub-mesh among the sampled sub-meshes.
struct ShapeTriangleRecord
{
    float area;
    uint16_t corners[3];
    uint16_t slot;
};

// What new particles are emitted from; stored, so the values are fixed.
enum EmitterShapeType : int32_t
{
    kSphereVolume = 0,
    kSphereSurface = 1,
    kHemisphereVolume = 2,
    kHemisphereSurface = 3,
    kConeBase = 4,
    kBoxVolume = 5,
    kMeshAsset = 6,
    kConeBaseRim = 7,
    kConeVolume = 8,
    kConeSurface = 9,
    kCircleArea = 10,
    kCircleRim = 11,
    kLineSegment = 12,
    kRendererMesh = 13,
    kSkinnedRendererMesh = 14,
    kBoxSurface = 15,
    kBoxEdges = 16,
};

// Which part of a mesh the mesh shapes sample; stored.
enum MeshPlacementMode : int32_t
{
    kMeshPlacementVertex = 0,
    kMeshPlacementEdge = 1,
    kMeshPlacementTriangle = 2,
};

// Where a new particle starts and which way it first moves.
class ShapeModule : public ParticleSystemModule
{
public:
    static constexpr int kVersion = 3;

    // The owner hears the sampled mesh's messages; a module without one samples only while its mesh lives.
    explicit ShapeModule(Object* owner = nullptr) : ParticleSystemModule(true), meshUserNode(owner)
    {
        ResetToDefaults();
    }

    static const char* GetTypeString() { return "ShapeModule"; }
    // Keeps the three object references.
    void ResetToDefaults();
    void CheckConsistency();
    void Reseed(uint32_t seed) { random.Seed(seed); }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // Moves the particles from first to the count onto the shape and turns their velocity to the shape's
    // direction at the same speed. spawnTransform's rotation and scale turn shape space into simulation
    // space; scale stretches the shape first. writeAxis is false when the caller gave the rotation axes.
    void PlaceParticles(ParticleBuffer& particles, const Matrix4x4f& spawnTransform, const Vector3f& scale,
                        size_t first, bool writeAxis);
    // Grows the predicted bounds (shape space) by the shape stretched by scale and by the travel from it;
    // travel holds the signed start and end distances, which a random direction turns absolute.
    void ExpandBounds(Vector3f& lo, Vector3f& hi, const Vector3f& scale, float travel[2]) const;

    // Finds the mesh the shape samples, follows its messages and builds its tables. Main thread.
    void ResolveMesh();
    // The area table of the selected sub-meshes, largest first; a mesh it cannot sample is dropped.
    void BuildTriangleTable();
    // Before an update: re-resolves a renderer that now draws another mesh, and holds the mesh's data
    // and colours for the update job, and a skinned renderer's skinning relative to skinningRoot (the
    // matrix that takes world space into the samples' space). Main thread.
    void PrepareMesh(const Matrix4x4f& skinningRoot);
    // After the update job: lets go of what PrepareMesh held.
    void ReleaseFrameData();
    // The sampled mesh is being destroyed.
    void DropMesh();

    EmitterShapeType type = kConeBase;
    float radius = 1;
    // The cone's half angle, in degrees.
    float angle = 25;
    float length = 5;
    float boxX = 1;
    float boxY = 1;
    float boxZ = 1;
    // Degrees of the circle shapes.
    float arc = 360;
    MeshPlacementMode placementMode = kMeshPlacementVertex;
    PPtr<Mesh> m_Mesh;
    PPtr<MeshRenderer> m_MeshRenderer;
    PPtr<SkinnedMeshRenderer> m_SkinnedMeshRenderer;
    int32_t m_MeshMaterialIndex = 0;
    float m_MeshNormalOffset = 0;
    float m_MeshScale = 1;
    bool m_UseMeshMaterialIndex = false;
    bool m_UseMeshColors = true;
    bool alignToDirection = false;
    float randomDirectionAmount = 0;
    float sphericalDirectionAmount = 0;
    // Not stored.
    Random4 random;
    // The local box of the sampled mesh or renderer; zero without one.
    AABB meshBounds{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    float totalArea = 0;
    Mesh* resolvedMesh = nullptr;
    // Held from PrepareMesh to ReleaseFrameData, so the job reads the data whatever happens to the mesh.
    SharedMeshData* sharedMeshData = nullptr;
    // The skinned renderer's bone matrices and blend-shape weights for this update, held like the data.
    SkinMeshInfo* skinningSnapshot = nullptr;
    dynamic_array<ShapeTriangleRecord> triangleTable{kMemParticles};
    // One colour per selected sub-mesh, for meshes without vertex colours.
    dynamic_array<ColorRGBA32> subMeshColors{kMemParticles};
    UserListNode meshUserNode;

private:
    // Turns one batch of shape-space samples into particle positions, velocities, rotations and axes;
    // lanes past the count are neither read nor written.
    void StoreSamples(const Matrix3x3f& emitter, const Vector3f& scale, ParticleBuffer& particles, size_t first,
                      size_t lanes, const ShapeMath::Vec3& position, ShapeMath::Vec3 direction, float randomAmount,
                      bool writeAxis);
    bool CanEmitFromMesh() const;
    void EmitFromMesh(const Matrix3x3f& emitter, const Vector3f& scale, ParticleBuffer& particles, size_t first,
                      size_t lanes, bool writeAxis);
    void UpdateSubMeshColors();
    void ClearMeshTables();

    // One past the largest vertex index in the table, checked against the data the job reads.
    uint32_t m_TableVertexBound = 0;
    // The running sums of the table's areas in table order, so the pick by area is a binary search that
    // finds the same triangle as summing along the table.
    dynamic_array<float> m_AreaSums{kMemParticles};

    template <class T, class TransferFunction> static void TransferEnum(T& value, const char* name, TransferFunction& t)
    {
        int32_t stored = value;
        t.Transfer(stored, name);
        value = static_cast<T>(stored);
    }
};

template <class TransferFunction> void ShapeModule::Transfer(TransferFunction& transfer)
{
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        transfer.Transfer(m_Mesh, "m_Mesh");
        transfer.Transfer(m_MeshRenderer, "m_MeshRenderer");
        transfer.Transfer(m_SkinnedMeshRenderer, "m_SkinnedMeshRenderer");
    }
    else
    {
        transfer.SetFieldVersion(kVersion);
        TransferEnabled(transfer);
        TransferEnum(type, "type", transfer);
        transfer.Transfer(radius, "radius");
        transfer.Transfer(angle, "angle");
        transfer.Transfer(length, "length");
        transfer.Transfer(boxX, "boxX");
        transfer.Transfer(boxY, "boxY");
        transfer.Transfer(boxZ, "boxZ");
        transfer.Transfer(arc, "arc");
        TransferEnum(placementMode, "placementMode", transfer);
        transfer.Transfer(m_Mesh, "m_Mesh");
        transfer.Transfer(m_MeshRenderer, "m_MeshRenderer");
        transfer.Transfer(m_SkinnedMeshRenderer, "m_SkinnedMeshRenderer");
        transfer.Transfer(m_MeshMaterialIndex, "m_MeshMaterialIndex");
        transfer.Transfer(m_MeshNormalOffset, "m_MeshNormalOffset");
        transfer.Transfer(m_MeshScale, "m_MeshScale");
        transfer.Transfer(m_UseMeshMaterialIndex, "m_UseMeshMaterialIndex");
        transfer.Transfer(m_UseMeshColors, "m_UseMeshColors");
        transfer.Transfer(alignToDirection, "alignToDirection");
        transfer.Align();
        if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
        {
            // Version 2 and earlier only switched a fully random direction on or off; older data still
            // had it on.
            if (transfer.IsStoredVersionAtMost(2))
            {
                bool randomDirection = true;
                transfer.Transfer(randomDirection, "randomDirection");
                randomDirectionAmount = randomDirection ? 1.0f : 0.0f;
            }
        }
        transfer.Transfer(randomDirectionAmount, "randomDirectionAmount");
        transfer.Transfer(sphericalDirectionAmount, "sphericalDirectionAmount");
    }
}

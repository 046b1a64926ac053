#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Mesh/SharedMeshData.h"
#include "Runtime/Graphics/Renderer/MeshRenderer.h"
#include "Runtime/Graphics/Renderer/SkinnedMeshRenderer.h"
#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"
#include "Runtime/ParticleSystem/Modules/ShapeModule.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Transform/Transform.h"

using namespace particletests;

namespace
{
constexpr size_t kSamples = 10000;

struct Sample
{
    Vector3f position, velocity;
    ColorRGBA32 color;
};

class ShapeMeshEmission : public testing::Test
{
protected:
    void TearDown() override
    {
        for (Mesh* mesh : meshes)
            Object::DestroyAndFree(mesh);
    }

    Mesh* NewMesh(const std::vector<Vector3f>& positions, const std::vector<std::vector<int32_t>>& subMeshes,
                  GfxPrimitiveType topology = kPrimitiveTriangles)
    {
        Mesh* mesh =
            static_cast<Mesh*>(Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        mesh->ResetToDefaults();
        EXPECT_TRUE(mesh->SetVertices(positions.data(), positions.size()));
        mesh->SetSubMeshCount(subMeshes.size(), false);
        for (size_t i = 0; i < subMeshes.size(); ++i)
            EXPECT_TRUE(mesh->SetIndices(subMeshes[i].data(), uint32_t(subMeshes[i].size()), i, topology, 0));
        meshes.push_back(mesh);
        return mesh;
    }

    // Two triangles in the xy plane, of areas 3 (x below 3) and 1 (x from 10).
    Mesh* TwoTriangles()
    {
        return NewMesh({{0, 0, 0}, {3, 0, 0}, {0, 2, 0}, {10, 0, 0}, {12, 0, 0}, {10, 1, 0}}, {{0, 1, 2, 3, 4, 5}});
    }

    static void Use(ShapeModule& shape, Mesh* mesh, MeshPlacementMode mode)
    {
        shape.type = kMeshAsset;
        shape.placementMode = mode;
        shape.m_Mesh.SetInstanceID(mesh != nullptr ? mesh->GetInstanceID() : 0);
        shape.ResolveMesh();
    }

    // Places count particles, white and moving along +z, as one update would.
    static std::vector<Sample> Place(ShapeModule& shape, size_t count = kSamples)
    {
        ParticleBuffer particles;
        AddParticles(particles, count, 1);
        for (size_t i = 0; i < count; ++i)
            particles.velocity.z[i] = 1;
        shape.Reseed(17);
        shape.PrepareMesh(Matrix4x4f::identity);
        shape.PlaceParticles(particles, Matrix4x4f::identity, Vector3f(1, 1, 1), 0, true);
        shape.ReleaseFrameData();
        std::vector<Sample> out;
        for (size_t i = 0; i < count; ++i)
            out.push_back({Vector3f(particles.position.x[i], particles.position.y[i], particles.position.z[i]),
                           Vector3f(particles.velocity.x[i], particles.velocity.y[i], particles.velocity.z[i]),
                           particles.color[i]});
        return out;
    }

    static float ShareBelowX(const std::vector<Sample>& samples, float x)
    {
        size_t below = 0;
        for (const Sample& s : samples)
            below += s.position.x < x ? 1 : 0;
        return float(below) / float(samples.size());
    }

    std::vector<Mesh*> meshes;
};
} // namespace

TEST_F(ShapeMeshEmission, TrianglesAndEdgesGoByAreaVerticesByCount)
{
    Mesh* mesh = TwoTriangles();
    struct Case
    {
        MeshPlacementMode mode;
        float bigShare;
    };
    for (const Case& c :
         {Case{kMeshPlacementTriangle, 0.75f}, Case{kMeshPlacementEdge, 0.75f}, Case{kMeshPlacementVertex, 0.5f}})
    {
        ShapeModule shape;
        Use(shape, mesh, c.mode);
        EXPECT_FLOAT_EQ(shape.totalArea, 4);
        ASSERT_EQ(shape.triangleTable.size(), 2u);
        EXPECT_FLOAT_EQ(shape.triangleTable[0].area, 3);
        const std::vector<Sample> samples = Place(shape);
        EXPECT_NEAR(ShareBelowX(samples, 5), c.bigShare, 0.02f) << c.mode;
        for (const Sample& s : samples)
        {
            // Inside the triangle it picked (on its rim for edges, at a corner for vertices).
            const Vector3f p = s.position.x < 5 ? s.position : s.position - Vector3f(10, 0, 0);
            const float width = s.position.x < 5 ? 3 : 2;
            const float height = s.position.x < 5 ? 2 : 1;
            EXPECT_EQ(s.position.z, 0);
            ASSERT_LE(p.x / width + p.y / height, 1 + 1e-5f) << c.mode;
            ASSERT_GE(std::min(p.x, p.y), -1e-6f) << c.mode;
            if (c.mode == kMeshPlacementEdge)
            {
                ASSERT_TRUE(std::fabs(p.x) < 1e-5f || std::fabs(p.y) < 1e-5f ||
                            std::fabs(p.x / width + p.y / height - 1) < 1e-5f);
            }
        }
    }
}

TEST_F(ShapeMeshEmission, AChosenMaterialIndexSamplesOnlyItsSubMesh)
{
    Mesh* mesh = NewMesh(
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {10, 0, 0}, {11, 0, 0}, {10, 1, 0}, {20, 0, 0}, {21, 0, 0}, {20, 1, 0}},
        {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}});
    ShapeModule shape;
    shape.m_UseMeshMaterialIndex = true;
    shape.m_MeshMaterialIndex = 1;
    Use(shape, mesh, kMeshPlacementTriangle);
    ASSERT_EQ(shape.triangleTable.size(), 1u);
    EXPECT_EQ(shape.triangleTable[0].slot, 0);
    EXPECT_EQ(shape.subMeshColors.size(), 1u);
    for (const Sample& s : Place(shape, 400))
        ASSERT_TRUE(s.position.x >= 10 && s.position.x <= 11) << s.position.x;

    // An index past the sub-meshes is clamped once the mesh is known.
    shape.m_MeshMaterialIndex = 7;
    shape.CheckConsistency();
    EXPECT_EQ(shape.m_MeshMaterialIndex, 2);
}

TEST_F(ShapeMeshEmission, VertexColoursTintParticlesUnlessMeshColoursAreOff)
{
    Mesh* plain = TwoTriangles();
    Mesh* red = TwoTriangles();
    const std::vector<ColorRGBA32> colors(6, ColorRGBA32(255, 0, 0, 128));
    ASSERT_TRUE(red->SetColors32(colors.data(), colors.size()));
    struct Case
    {
        Mesh* mesh;
        bool useColors;
        MeshPlacementMode mode;
        ColorRGBA32 expected;
    };
    const Case cases[] = {{plain, true, kMeshPlacementVertex, ColorRGBA32(255, 255, 255, 255)},
                          {red, true, kMeshPlacementVertex, ColorRGBA32(255, 0, 0, 128)},
                          {red, true, kMeshPlacementTriangle, ColorRGBA32(255, 0, 0, 128)},
                          {red, false, kMeshPlacementTriangle, ColorRGBA32(255, 255, 255, 255)}};
    for (const Case& c : cases)
    {
        ShapeModule shape;
        shape.m_UseMeshColors = c.useColors;
        Use(shape, c.mesh, c.mode);
        for (const Sample& s : Place(shape, 64))
        {
            // Inside a triangle each corner's weight is cut to whole 255ths: up to a step per corner.
            ASSERT_NEAR(s.color.r, c.expected.r, 3);
            ASSERT_EQ(s.color.g, c.expected.g);
            ASSERT_NEAR(s.color.a, c.expected.a, 3);
        }
    }
}

TEST_F(ShapeMeshEmission, ScaleAndNormalOffsetMoveVertexSamples)
{
    std::vector<Vector3f> corners, normals;
    for (int i = 0; i < 8; ++i)
    {
        const Vector3f c(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        corners.push_back(c);
        normals.push_back(Normalize(c));
    }
    // Two triangles per face of the cube.
    Mesh* cube = NewMesh(corners, {{0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                    2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3}});
    ASSERT_TRUE(cube->SetNormals(normals.data(), normals.size()));
    ShapeModule shape;
    shape.m_MeshScale = 2;
    shape.m_MeshNormalOffset = 0.5f;
    Use(shape, cube, kMeshPlacementVertex);
    for (const Sample& s : Place(shape, 256))
    {
        bool onCorner = false;
        for (size_t i = 0; i < 8; ++i)
            onCorner = onCorner || Magnitude(s.position - (corners[i] * 2 + normals[i] * 0.5f)) < 1e-5f;
        ASSERT_TRUE(onCorner) << s.position.x << " " << s.position.y << " " << s.position.z;
        // Leaving along the corner's normal.
        EXPECT_NEAR(Dot(s.velocity, Normalize(s.position)), 1, 1e-4f);
    }
}

TEST_F(ShapeMeshEmission, AStripSamplesItsSurfaceWithoutDegenerateTriangles)
{
    const std::vector<Vector3f> square = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 2, 0}, {1, 2, 0}};
    Mesh* list = NewMesh(square, {{0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5}});
    // The repeated 3 joins two runs with degenerate triangles.
    Mesh* strip = NewMesh(square, {{0, 1, 2, 3, 3, 2, 3, 4, 5}}, kPrimitiveTriangleStrip);
    ShapeModule fromList, fromStrip;
    Use(fromList, list, kMeshPlacementTriangle);
    Use(fromStrip, strip, kMeshPlacementTriangle);
    EXPECT_FLOAT_EQ(fromStrip.totalArea, fromList.totalArea);
    for (const ShapeTriangleRecord& record : fromStrip.triangleTable)
        EXPECT_GT(record.area, 0);
    const std::vector<Sample> samples = Place(fromStrip, 2000);
    size_t upper = 0;
    for (const Sample& s : samples)
    {
        ASSERT_TRUE(s.position.x >= -1e-6f && s.position.x <= 1 + 1e-6f && s.position.y >= -1e-6f &&
                    s.position.y <= 2 + 1e-6f);
        upper += s.position.y > 1 ? 1 : 0;
    }
    EXPECT_NEAR(float(upper) / samples.size(), 0.5f, 0.04f);
}

TEST_F(ShapeMeshEmission, MeshesItCannotSampleLeaveParticlesUnshaped)
{
    Mesh* lines = NewMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 1, 2}}, kPrimitiveLines);
    Mesh* noIndices = NewMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{}});
    // A loaded index past the vertices would be read out of bounds by every sample that picks it.
    Mesh* pastTheEnd = TwoTriangles();
    SharedMeshData& data = pastTheEnd->GetWritableSharedMeshData();
    reinterpret_cast<uint16_t*>(data.m_IndexBuffer.data())[4] = 40;
    for (Mesh* mesh : {lines, noIndices, pastTheEnd, static_cast<Mesh*>(nullptr)})
    {
        ShapeModule shape;
        Use(shape, mesh, kMeshPlacementTriangle);
        EXPECT_EQ(shape.resolvedMesh, nullptr);
        EXPECT_TRUE(shape.triangleTable.empty());
        for (const Sample& s : Place(shape, 8))
        {
            EXPECT_EQ(s.position, Vector3f(0, 0, 0));
            EXPECT_EQ(s.velocity, Vector3f(0, 0, 1));
        }
    }
}

TEST_F(ShapeMeshEmission, TheSystemFollowsItsMeshsChangesAndDestruction)
{
    ParticleSystem* system = NewParticleSystem();
    Mesh* mesh = TwoTriangles();
    Use(system->shape, mesh, kMeshPlacementTriangle);
    EXPECT_FLOAT_EQ(system->shape.totalArea, 4);
    EXPECT_EQ(system->shape.meshBounds.GetMax().x, 12);

    // A changed mesh rebuilds the table.
    const std::vector<Vector3f> bigger = {{0, 0, 0}, {6, 0, 0}, {0, 2, 0}, {10, 0, 0}, {12, 0, 0}, {10, 1, 0}};
    ASSERT_TRUE(mesh->SetVertices(bigger.data(), bigger.size()));
    EXPECT_FLOAT_EQ(system->shape.totalArea, 7);

    // A destroyed mesh is forgotten, and nothing is placed from it.
    meshes.clear();
    Object::DestroyAndFree(mesh);
    EXPECT_EQ(system->shape.resolvedMesh, nullptr);
    EXPECT_TRUE(system->shape.triangleTable.empty());
    DestroyParticleSystem(system);
}

TEST_F(ShapeMeshEmission, EitherRenderersMaterialColourTintsAMeshWithoutColours)
{
    Mesh* mesh = TwoTriangles();
    auto* material = static_cast<Material*>(
        Object::Produce(Material::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    material->ResetToDefaults();
    FastPropertyName color;
    color.AssignFromName("_Color");
    material->SetColorProperty(color.index, ColorRGBAf(1, 0, 0, 1));
    auto* renderer = static_cast<MeshRenderer*>(
        Object::Produce(MeshRenderer::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    renderer->ResetToDefaults();
    renderer->SetSharedMesh(mesh->GetInstanceID());
    auto* skinned = static_cast<SkinnedMeshRenderer*>(
        Object::Produce(SkinnedMeshRenderer::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    skinned->ResetToDefaults();
    skinned->SetMesh(mesh);
    for (Renderer* r : {static_cast<Renderer*>(renderer), static_cast<Renderer*>(skinned)})
    {
        r->SetMaterialCount(1);
        r->SetMaterialID(material->GetInstanceID(), 0);
    }
    struct Case
    {
        EmitterShapeType type;
        bool useColors;
        ColorRGBA32 expected;
    };
    for (const Case& c : {Case{kRendererMesh, true, ColorRGBA32(255, 0, 0, 255)},
                          Case{kRendererMesh, false, ColorRGBA32(255, 255, 255, 255)},
                          Case{kSkinnedRendererMesh, true, ColorRGBA32(255, 0, 0, 255)},
                          Case{kSkinnedRendererMesh, false, ColorRGBA32(255, 255, 255, 255)}})
    {
        SCOPED_TRACE(c.type);
        ShapeModule shape;
        shape.type = c.type;
        shape.m_UseMeshColors = c.useColors;
        shape.m_MeshRenderer.SetInstanceID(renderer->GetInstanceID());
        shape.m_SkinnedMeshRenderer.SetInstanceID(skinned->GetInstanceID());
        shape.ResolveMesh();
        ASSERT_EQ(shape.resolvedMesh, mesh);
        for (const Sample& s : Place(shape, 16))
            ASSERT_EQ(s.color, c.expected) << c.useColors;
    }
    Object::DestroyAndFree(skinned);
    Object::DestroyAndFree(renderer);
    Object::DestroyAndFree(material);
}

// One triangle (0, 0, 0), (1, 0, 0), (0, 1, 0) facing +z; bone A at (10, 0, 0) moves corners 0 and 1, corner
// 2 goes half with A and half with B, which is turned a quarter about z and sits at (0, 20, 0). A blend
// shape lifts corner 1 by 1 along z before the bones. The emitter is at (0, 0, 5), so the samples are the
// skinned corners 5 below: (10, 0, −5), (11, 0, −4) and ((10, 1) + (−1, 20)) / 2 = (4.5, 10.5, −5).
TEST_F(ShapeMeshEmission, ASkinnedRenderersShapeSamplesItsCornersWhereBlendShapesAndBonesPutThem)
{
    Mesh* mesh = NewMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
    const Vector3f up[] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    ASSERT_TRUE(mesh->SetNormals(up, 3));
    mesh->UnshareMeshData();
    SharedMeshData& shared = mesh->GetWritableSharedMeshData();
    shared.m_BindPose.resize_fill(2, Matrix4x4f::identity);
    shared.m_Skin.push_back(BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}});
    shared.m_Skin.push_back(BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}});
    shared.m_Skin.push_back(BoneInfluence{{0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}});
    mesh->GetBoneNameHashes().resize_fill(2, 7);
    BlendShapeData& shapes = mesh->GetBlendShapeData();
    MeshBlendShapeChannel channel;
    channel.frameCount = 1;
    shapes.channels.push_back(channel);
    shapes.shapes.push_back({0, 1, false, false});
    shapes.fullWeights.push_back(100);
    shapes.vertices.push_back({{0, 0, 1}, {}, {}, 1});
    mesh->ResetCaches();

    Transform* bones[2];
    for (Transform*& bone : bones)
    {
        bone = static_cast<Transform*>(
            Object::Produce(Transform::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        bone->ResetToDefaults();
    }
    bones[0]->SetPosition(Vector3f(10, 0, 0));
    bones[1]->SetPosition(Vector3f(0, 20, 0));
    bones[1]->SetRotation(Quaternionf(0, 0, std::sqrt(0.5f), std::sqrt(0.5f)));
    auto* renderer = static_cast<SkinnedMeshRenderer*>(
        Object::Produce(SkinnedMeshRenderer::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    renderer->ResetToDefaults();
    renderer->SetMesh(mesh);
    for (Transform* bone : bones)
        renderer->GetBones().push_back(PPtr<Transform>(bone->GetInstanceID()));
    renderer->GetBlendShapeWeights().push_back(100);

    const Vector3f expected[] = {{10, 0, -5}, {11, 0, -4}, {4.5f, 10.5f, -5}};
    Matrix4x4f worldToEmitter;
    worldToEmitter.MakeTranslation(Vector3f(0, 0, -5));
    for (int quality : {2, 4})
    {
        SCOPED_TRACE(quality);
        renderer->SetQuality(quality);
        ShapeModule shape;
        shape.type = kSkinnedRendererMesh;
        shape.placementMode = kMeshPlacementVertex;
        shape.m_SkinnedMeshRenderer.SetInstanceID(renderer->GetInstanceID());
        shape.ResolveMesh();
        ASSERT_EQ(shape.resolvedMesh, mesh);
        ParticleBuffer particles;
        AddParticles(particles, 64, 1);
        for (size_t i = 0; i < 64; ++i)
            particles.velocity.z[i] = 1;
        shape.Reseed(17);
        shape.PrepareMesh(worldToEmitter);
        ASSERT_NE(shape.skinningSnapshot, nullptr);
        shape.PlaceParticles(particles, Matrix4x4f::identity, Vector3f(1, 1, 1), 0, true);
        shape.ReleaseFrameData();
        EXPECT_EQ(shape.skinningSnapshot, nullptr);
        bool seen[3] = {};
        for (size_t i = 0; i < 64; ++i)
        {
            const Vector3f p(particles.position.x[i], particles.position.y[i], particles.position.z[i]);
            const Vector3f v(particles.velocity.x[i], particles.velocity.y[i], particles.velocity.z[i]);
            int corner = -1;
            for (int c = 0; c < 3; ++c)
                corner = Magnitude(p - expected[c]) < 1e-4f ? c : corner;
            ASSERT_GE(corner, 0) << p.x << " " << p.y << " " << p.z;
            seen[corner] = true;
            // Both bones keep +z: every sample leaves along it.
            EXPECT_NEAR(v.z / Magnitude(v), 1, 1e-4f);
        }
        EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    }
    Object::DestroyAndFree(renderer);
    for (Transform* bone : bones)
        Object::DestroyAndFree(bone);
}

// The renderer's mesh is emitted where the renderer draws it: a system at (0, 0, 7) scaling by its local
// scale emits from a renderer at local (1, 0, 0) under a parent at (0, 3, 0) scaled 2, so the corners
// (1, 0, 0), (0, 1, 0), (0, 0, 1) land at (2, 3, 0) + 2 × corner, and the system takes the hierarchy's scale.
TEST_F(ShapeMeshEmission, ARendererShapeEmitsFromTheRenderersTransformWithItsHierarchysScale)
{
    Mesh* mesh = NewMesh({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 1, 2}});
    auto newObject = []()
    {
        auto* gameObject = static_cast<GameObject*>(
            Object::Produce(GameObject::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->ResetToDefaults();
        gameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        auto* transform = static_cast<Transform*>(
            Object::Produce(Transform::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        transform->ResetToDefaults();
        gameObject->AttachComponent(*transform);
        return gameObject;
    };
    GameObject* parent = newObject();
    GameObject* holder = newObject();
    auto transformOf = [](GameObject* gameObject) { return static_cast<Transform*>(gameObject->FindTransform()); };
    transformOf(parent)->SetLocalPositionRotationScale(Vector3f(0, 3, 0), Quaternionf(0, 0, 0, 1), Vector3f(2, 2, 2));
    ASSERT_TRUE(transformOf(holder)->SetParent(transformOf(parent), 0));
    transformOf(holder)->SetLocalPosition(Vector3f(1, 0, 0));
    auto* renderer = static_cast<MeshRenderer*>(
        Object::Produce(MeshRenderer::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    renderer->ResetToDefaults();
    renderer->SetSharedMesh(mesh->GetInstanceID());
    holder->AttachComponent(*renderer);

    ParticleSystem* system = NewParticleSystem();
    static_cast<Transform*>(system->GetGameObjectPtr()->FindTransform())->SetPosition(Vector3f(0, 0, 7));
    system->GetSettings().scalingMode = kParticleScalingLocal;
    system->GetSettings().moveWithTransform = kParticleSimulationWorld;
    ResetToConstant(system->GetInitialModule().startSpeed, 0);
    ShapeModule& shape = system->shape;
    shape.SetEnabled(true);
    shape.type = kRendererMesh;
    shape.placementMode = kMeshPlacementVertex;
    shape.m_MeshRenderer.SetInstanceID(renderer->GetInstanceID());
    shape.ResolveMesh();
    ASSERT_EQ(shape.resolvedMesh, mesh);

    system->PrepareUpdate();
    EXPECT_EQ(system->GetState().systemScale, Vector3f(2, 2, 2));
    EXPECT_EQ(system->GetState().shapeScale, Vector3f(1, 1, 1));
    system->Emit(0, 64, 0, 0.02f, 0);
    shape.ReleaseFrameData();
    const ParticleBuffer& particles = system->GetParticles();
    ASSERT_EQ(particles.GetParticleCount(), 64u);
    const Vector3f expected[] = {{4, 3, 0}, {2, 5, 0}, {2, 3, 2}};
    bool seen[3] = {};
    for (size_t i = 0; i < 64; ++i)
    {
        const Vector3f p(particles.position.x[i], particles.position.y[i], particles.position.z[i]);
        int corner = -1;
        for (int c = 0; c < 3; ++c)
            corner = Magnitude(p - expected[c]) < 1e-4f ? c : corner;
        ASSERT_GE(corner, 0) << p.x << " " << p.y << " " << p.z;
        seen[corner] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    DestroyParticleSystem(system);
    DestroyWithComponents(holder);
    DestroyWithComponents(parent);
}

// In a custom simulation space the skinned samples still come back to the emitter at (0, 0, 5), as every
// shape's do, before the emitter's matrix takes them on: the bone at (10, 0, 0) carries the triangle, so the
// particles are born at (10, 0, 0) + corner, not 2 higher as they would against the custom transform at
// (0, 0, 3).
TEST_F(ShapeMeshEmission, ASkinnedShapeInACustomSpaceIsTakenAgainstTheEmitter)
{
    const std::vector<Vector3f> corners = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    Mesh* mesh = NewMesh(corners, {{0, 1, 2}});
    mesh->UnshareMeshData();
    SharedMeshData& shared = mesh->GetWritableSharedMeshData();
    shared.m_BindPose.resize_fill(1, Matrix4x4f::identity);
    for (int i = 0; i < 3; ++i)
        shared.m_Skin.push_back(BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}});
    mesh->GetBoneNameHashes().resize_fill(1, 7);
    mesh->ResetCaches();
    Transform* frames[2];
    for (Transform*& frame : frames)
    {
        frame = static_cast<Transform*>(
            Object::Produce(Transform::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        frame->ResetToDefaults();
    }
    Transform* bone = frames[0];
    Transform* custom = frames[1];
    bone->SetPosition(Vector3f(10, 0, 0));
    custom->SetPosition(Vector3f(0, 0, 3));
    auto* renderer = static_cast<SkinnedMeshRenderer*>(
        Object::Produce(SkinnedMeshRenderer::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    renderer->ResetToDefaults();
    renderer->SetMesh(mesh);
    renderer->SetQuality(2);
    renderer->GetBones().push_back(PPtr<Transform>(bone->GetInstanceID()));

    ParticleSystem* system = NewParticleSystem();
    static_cast<Transform*>(system->GetGameObjectPtr()->FindTransform())->SetPosition(Vector3f(0, 0, 5));
    system->GetSettings().moveWithTransform = kParticleSimulationCustom;
    system->GetSettings().moveWithCustomTransform = PPtr<Transform>(custom->GetInstanceID());
    ResetToConstant(system->GetInitialModule().startSpeed, 0);
    ShapeModule& shape = system->shape;
    shape.SetEnabled(true);
    shape.type = kSkinnedRendererMesh;
    shape.placementMode = kMeshPlacementVertex;
    shape.m_SkinnedMeshRenderer.SetInstanceID(renderer->GetInstanceID());
    shape.ResolveMesh();
    ASSERT_EQ(shape.resolvedMesh, mesh);

    system->PrepareUpdate();
    system->Emit(0, 64, 0, 0.02f, 0);
    shape.ReleaseFrameData();
    const ParticleBuffer& particles = system->GetParticles();
    ASSERT_EQ(particles.GetParticleCount(), 64u);
    bool seen[3] = {};
    for (size_t i = 0; i < 64; ++i)
    {
        const Vector3f p(particles.position.x[i], particles.position.y[i], particles.position.z[i]);
        int corner = -1;
        for (int c = 0; c < 3; ++c)
            corner = Magnitude(p - (Vector3f(10, 0, 0) + corners[c])) < 1e-4f ? c : corner;
        ASSERT_GE(corner, 0) << p.x << " " << p.y << " " << p.z;
        seen[corner] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    DestroyParticleSystem(system);
    Object::DestroyAndFree(renderer);
    for (Transform* frame : frames)
        Object::DestroyAndFree(frame);
}

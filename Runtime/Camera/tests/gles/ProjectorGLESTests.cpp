#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Camera/Projectors/Projector.h"
#include "Runtime/Camera/Projectors/ProjectorNodes.h"
#include "Runtime/Camera/Rendering/CameraRenderFlags.h"
#include "Runtime/Camera/tests/gles/CameraGLESFixture.h"
#include "Runtime/Core/Allocator/PageBumpAllocator.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Transform/Transform.h"

namespace
{
using namespace cameraglestest;

// The projector UV shader draws the receivers at the projector's texture coordinates: red u, green v.
class ProjectorGLES : public CameraGLESTest
{
protected:
    void SetUp() override
    {
        CameraGLESTest::SetUp();
        camera = NewCamera(0.0f, 2, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
        projectorShader = Load("ProjectorUV.shader");
        ASSERT_TRUE(projectorShader->IsSupported());
        projector.materialID = NewMaterial(*projectorShader, kRed)->GetInstanceID();
        // At the camera, looking down +z: its frustum is world x, y in [-10, 10].
        projector.transform =
            static_cast<Transform*>(camera->GetGameObject().GetComponentOfType(*Transform::GetStaticTypeRecord()));
        projector.orthographic = true;
        projector.orthographicSize = 10.0f;
    }
    void TearDown() override
    {
        CameraListInstance()->Projectors().clear();
        CameraGLESTest::TearDown();
    }

    // Receivers of pixels x [32, 40) and, on layer 3, [40, 48), both y [52, 68), and one beside the
    // frustum at x [60, 70), all red.
    void AddReceivers()
    {
        Material* red = NewMaterial(*unlit, kRed);
        AddQuad(*red, 32, 52, 40, 68, 10.0f);
        AddQuad(*red, 40, 52, 48, 68, 10.0f, 3);
        AddQuad(*red, 60, 52, 70, 68, 10.0f);
    }

    // What the orthographic projector maps a pixel's centre to: 0.5 + world / (2 * 10) on each axis.
    static Rgba Projected(int x, int y)
    {
        const auto channel = [](float world) { return uint8_t(std::lround((0.5f + world / 20.0f) * 255.0f)); };
        return Rgba{channel(float(x) + 0.5f - kWidth / 2.0f), channel(float(y) + 0.5f - kHeight / 2.0f), 0, 255};
    }
    static bool Near(const Rgba& a, const Rgba& b)
    {
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && a.b == b.b && a.a == b.a;
    }

    Camera* camera = nullptr;
    Shader* projectorShader = nullptr;
    Projector projector;
};

TEST_F(ProjectorGLES, AProjectorRedrawsTheReceiversInItsFrustumAtItsCoordinatesAndSkipsIgnoredLayers)
{
    AddReceivers();
    projector.ignoreLayers = 1u << 3;
    CameraListInstance()->Projectors()[2001] = &projector;
    const std::vector<Rgba> pixels = Frame();
    for (int y = 52; y < 68; y += 5)
        for (int x = 32; x < 40; x += 3)
            EXPECT_PRED2(Near, At(pixels, x, y), Projected(x, y)) << x << ", " << y;
    EXPECT_EQ(At(pixels, 44, 60), (Rgba{255, 0, 0, 255})) << "layer 3 is ignored";
    EXPECT_EQ(At(pixels, 65, 60), (Rgba{255, 0, 0, 255})) << "outside the frustum";
    EXPECT_EQ(At(pixels, 20, 60), (Rgba{0, 0, 0, 255}));
}

// Opaque runs take the nodes below 2501 between their entries, the transparent run those below 5000: a
// projector at 1999 runs before the receivers of queue 2000, which then draw over it.
TEST_F(ProjectorGLES, AProjectorRunsAtItsQueueInTheOpaqueOrTransparentRunAndNeverAtOrPast5000)
{
    AddReceivers();
    struct Case
    {
        int32_t queue;
        bool drawn;
    };
    for (const Case& c : {Case{1999, false}, Case{2000, false}, Case{2001, true}, Case{2600, true}, Case{5000, false}})
    {
        CameraListInstance()->Projectors() = {{c.queue, &projector}};
        const std::vector<Rgba> pixels = Frame();
        const Rgba expected = c.drawn ? Projected(36, 60) : Rgba{255, 0, 0, 255};
        EXPECT_PRED2(Near, At(pixels, 36, 60), expected) << "queue " << c.queue;
    }
}

TEST_F(ProjectorGLES, AReplacementRenderAddsNoProjectorNode)
{
    UseMainTargetAsBackBuffer();
    AddReceivers();
    CameraListInstance()->Projectors()[2000] = &projector;
    Shader* swap = Load("SwapColor.shader");
    camera->RenderFromScript(kRenderSetsTargetAndViewport, swap, "");
    EXPECT_EQ(At(ReadBack(), 36, 60), (Rgba{0, 0, 255, 255})) << "red drawn by the swap shader";
}

// A receiver with more materials than sub-meshes draws its last sub-mesh for the extra ones, once per pass
// of the projector's shader.
std::vector<uint32_t> s_DrawnSubMeshes;
void RecordSubMesh(const RenderNode*, uint32_t, const void*, uint32_t subMesh)
{
    s_DrawnSubMeshes.push_back(subMesh);
}

TEST_F(ProjectorGLES, AReceiverWithThreeMaterialsAndTwoSubMeshesDrawsZeroOneOneForEachPass)
{
    Shader* threePasses = Load("ThreePasses.shader");
    ASSERT_TRUE(threePasses->IsSupported());
    Material* material = NewMaterial(*threePasses, kRed);
    projector.materialID = material->GetInstanceID();
    CameraListInstance()->SetCurrentCamera(camera);

    RenderNodeQueue queue(kMemTempJobAlloc);
    queue.nodes.resize_fill(3, RenderNode());
    PageBumpAllocator allocator(queue.pages);
    NodeMaterial materials[3];
    for (NodeMaterial& m : materials)
        m = NodeMaterial{material->RetainSharedData(), -1};
    RenderNode& receiver = queue.GetNode(0);
    receiver.worldAABB = AABB(Vector3f(0.0f, 0.0f, 10.0f), Vector3f(1.0f, 1.0f, 1.0f));
    receiver.renderCallback = &RecordSubMesh;
    receiver.materials = materials;
    receiver.materialCount = 3;
    receiver.staticBatchSubMeshCount = 2;
    // Beyond the frustum: no receiver.
    RenderNode& outside = queue.GetNode(1);
    outside.worldAABB = AABB(Vector3f(30.0f, 0.0f, 10.0f), Vector3f(1.0f, 1.0f, 1.0f));
    outside.renderCallback = &RecordSubMesh;

    ASSERT_TRUE(AddProjectorNode(2000, 2, projector, queue, allocator));
    EXPECT_EQ(queue.GetNode(2).nodeKind, uint32_t(RenderNode::kProjectorNode));
    EXPECT_EQ(queue.GetNode(2).layer, 2000u);
    s_DrawnSubMeshes.clear();
    GlobalShaderState& passState = *GlobalShaderStateInstance();
    queue.GetNode(2).renderCallback(queue.GetNodes(), 2, &passState, 0);
    EXPECT_EQ(s_DrawnSubMeshes, (std::vector<uint32_t>{0, 1, 1, 0, 1, 1, 0, 1, 1}));

    // Past the camera's culling mask, or with nothing inside its frustum, a projector adds no node.
    camera->m_CullingMask.m_Bits = ~1u;
    EXPECT_FALSE(AddProjectorNode(2000, 2, projector, queue, allocator));
    camera->m_CullingMask.m_Bits = ~0u;
    receiver.layer = 4;
    projector.ignoreLayers = 1u << 4;
    EXPECT_FALSE(AddProjectorNode(2000, 2, projector, queue, allocator));
    CameraListInstance()->SetCurrentCamera(nullptr);
}
} // namespace

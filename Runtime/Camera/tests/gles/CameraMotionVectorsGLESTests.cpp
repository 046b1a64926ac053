// The camera's motion-vector texture, read back by a transparent probe that draws over the whole screen
// after it and writes each pixel's motion into the main target.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Camera/tests/gles/CameraGLESFixture.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Renderer/IntermediateRenderer.h"
#include "Runtime/Graphics/Renderer/RendererScene.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Transform/Transform.h"

namespace cameraglestest
{
namespace
{
// tan of half the vertical field of view, and the aspect.
const float kTan = std::tan(30.0f * 3.14159265f / 180.0f);
constexpr float kAspect = float(kWidth) / float(kHeight);
constexpr int32_t kMotionVectorFormat = 13;
constexpr float kHalfTexelX = 0.5f / kWidth;
constexpr float kHalfTexelY = 0.5f / kHeight;

struct Motion
{
    float x, y;
};

// A plane of world space whose node carries a LOD fade.
class FadingPlane : public IntermediateRenderer
{
public:
    FadingPlane(glestest::Mesh& mesh, int32_t materialID, const AABB& bounds, float fade)
        : IntermediateRenderer(kCanvasBatchRendererType), m_Mesh(mesh), m_Fade(fade)
    {
        Initialize(Matrix4x4f::identity, bounds, materialID, 0, 1, false);
        m_RendererData.rendererFlags |= uint16_t(1u << RendererData::kMotionVectorsShift);
    }
    int32_t FillRenderNode(RenderNode* nodes, const RenderNodeFillEntry& entry) override
    {
        const int32_t index = FillRenderNodeData(nodes, entry);
        if (index >= 0)
        {
            nodes[index].lodFade = m_Fade;
            nodes[index].renderCallback = &Draw;
            nodes[index].customData = &m_Mesh;
        }
        return index;
    }

private:
    static void Draw(const RenderNode* nodes, uint32_t index, const void*, uint32_t)
    {
        static_cast<glestest::Mesh*>(nodes[index].customData)->Draw(glestest::Layout(false, false));
    }
    glestest::Mesh& m_Mesh;
    float m_Fade;
};

class CameraMotionVectorsGLESTest : public CameraGLESTest
{
protected:
    void SetUp() override
    {
        CameraGLESTest::SetUp();
        if (TemporaryRenderTexturePoolInstance() == nullptr)
            CreateTemporaryRenderTexturePool();
        TemporaryRenderTexturePoolInstance()->Clear();
        probe = Load("MotionProbe.shader");
        opaque = Load("DepthProbe.shader");
        ownMotion = Load("OwnMotion.shader");
        Shader* motionVectors = Load("Internal-MotionVectors.shader");
        ASSERT_TRUE(probe->IsSupported() && opaque->IsSupported() && ownMotion->IsSupported() &&
                    motionVectors->IsSupported());
        m_Graphics.m_MotionVectors.m_Mode = 1;
        m_Graphics.m_MotionVectors.m_Shader.instanceID = motionVectors->GetInstanceID();
        SetGameManagerByIndex(kGraphicsSettingsManager, &m_Graphics);
    }
    void TearDown() override
    {
        SetGameManagerByIndex(kGraphicsSettingsManager, nullptr);
        CameraGLESTest::TearDown();
    }

    // The probe, drawn over everything the camera sees after the motion vectors.
    void AddProbe(int32_t layer = 0)
    {
        AddWorldQuad(*NewMaterial(*probe, kRed, 3000), -40.0f, -40.0f, 40.0f, 40.0f, 2.0f, layer, false);
    }
    // Last frame's view-projection is taken where the camera is, then the camera moves.
    static void MoveCamera(Camera& camera, const Vector3f& from, const Vector3f& to)
    {
        auto* transform =
            static_cast<Transform*>(camera.GetGameObject().GetComponentOfType(*Transform::GetStaticTypeRecord()));
        transform->SetPosition(from);
        camera.StorePreviousViewProjection();
        transform->SetPosition(to);
    }
    // A plane of world z over x in [x0, x1], whose renderer has the motion-vector mode.
    IntermediateRenderer& AddPlane(float z, float x0, float x1, uint32_t mode, Shader* shader = nullptr,
                                   int32_t layer = 0)
    {
        IntermediateRenderer& renderer = AddWorldQuad(*NewMaterial(shader != nullptr ? *shader : *opaque, kGreen), x0,
                                                      -40.0f, x1, 40.0f, z, layer, false);
        renderer.m_RendererData.rendererFlags |= uint16_t(mode << RendererData::kMotionVectorsShift);
        return renderer;
    }
    // A static far plane, an object at z 10 over x in [-1.5, 1.5] that was 0.5 to the left and 0.25 up
    // last frame, and a static object in front of the left half of the view.
    void AddMovedObjectScene(int32_t layer = 0)
    {
        AddPlane(20.0f, -40.0f, 40.0f, 1, nullptr, layer);
        IntermediateRenderer& moved = AddPlane(10.0f, -1.5f, 1.5f, 1, nullptr, layer);
        moved.m_RendererData.prevWorldMatrix.MakeTranslation(Vector3f(-0.5f, 0.25f, 0.0f));
        AddPlane(5.0f, -40.0f, 0.0f, 1, nullptr, layer);
    }
    // The moved object covers pixels 40 ± 15.6 and shows its motion where it is not hidden; everything
    // else is still.
    static void ExpectMovedObjectMotion(const std::vector<Rgba>& pixels)
    {
        const Motion own{-0.5f / (2.0f * 10.0f * kTan * kAspect), 0.25f / (2.0f * 10.0f * kTan)};
        for (int y = 10; y < kHeight; y += 20)
        {
            for (int x : {43, 48, 53})
                ExpectMotion(pixels, x, y, own);
            for (int x : {28, 36, 10, 60, 75})
                ExpectMotion(pixels, x, y, Motion{0.0f, 0.0f});
        }
    }
    static float Unpack(uint8_t high, uint8_t low) { return ((high * 256.0f + low) / 65535.0f - 0.5f) / 2.0f; }
    static Motion MotionAt(const std::vector<Rgba>& pixels, int x, int y)
    {
        const Rgba c = At(pixels, x, y);
        return Motion{Unpack(c.r, c.g), Unpack(c.b, c.a)};
    }
    static Vector2f Uv(int x, int y) { return Vector2f((x + 0.5f) / kWidth, (y + 0.5f) / kHeight); }
    // Where a point of world z seen at the pixel from the camera at `now` lay on the screen of the
    // camera at `before` (both looking down +z), minus where it lies now.
    static Motion CameraMotion(int x, int y, float z, const Vector3f& now, const Vector3f& before)
    {
        const Vector2f uv = Uv(x, y);
        const float depth = z - now.z;
        const float wx = now.x + (uv.x * 2.0f - 1.0f) * kTan * kAspect * depth;
        const float wy = now.y + (uv.y * 2.0f - 1.0f) * kTan * depth;
        const float previousDepth = z - before.z;
        const float u = ((wx - before.x) / (previousDepth * kTan * kAspect) + 1.0f) / 2.0f;
        const float v = ((wy - before.y) / (previousDepth * kTan) + 1.0f) / 2.0f;
        return Motion{u - uv.x, v - uv.y};
    }
    static void ExpectMotion(const std::vector<Rgba>& pixels, int x, int y, const Motion& expected)
    {
        const Motion m = MotionAt(pixels, x, y);
        EXPECT_NEAR(m.x, expected.x, kHalfTexelX) << "at (" << x << ", " << y << ")";
        EXPECT_NEAR(m.y, expected.y, kHalfTexelY) << "at (" << x << ", " << y << ")";
    }
    // The motion-vector textures the frame gave back to the pool.
    static std::vector<TemporaryRenderTextureDesc> MotionTexturesReleased()
    {
        std::vector<TemporaryRenderTextureDesc> found;
        for (const auto& entry : TemporaryRenderTexturePoolInstance()->GetReleased())
            if (entry.desc.format == kMotionVectorFormat)
                found.push_back(entry.desc);
        return found;
    }

    Shader* probe = nullptr;
    Shader* opaque = nullptr;
    Shader* ownMotion = nullptr;
    GraphicsSettings m_Graphics{kMemBaseObject, kCreateObjectDefault};
};

// The camera moves sideways, up and towards the scene: every static pixel, of a far plane and of a
// nearer one over the left half, moves as the geometry of the two views says.
TEST_F(CameraMotionVectorsGLESTest, AMovedCameraGivesEachStaticPixelItsScreenMotion)
{
    Camera* camera = NewPerspectiveCamera(kRenderPathForward, kDepthTextureModeDepth | kDepthTextureModeMotionVectors);
    AddProbe();
    AddPlane(20.0f, -40.0f, 40.0f, 1);
    AddPlane(10.0f, -40.0f, 0.5f, 1);
    const Vector3f before(0.0f, 0.0f, 0.0f), now(0.5f, 0.25f, 1.0f);
    MoveCamera(*camera, before, now);
    const std::vector<Rgba> pixels = Frame();
    for (int y = 5; y < kHeight; y += 10)
        for (int x = 3; x < kWidth; x += 6)
        {
            if (std::abs(x - kWidth / 2) < 3)
                continue;
            ExpectMotion(pixels, x, y, CameraMotion(x, y, x < kWidth / 2 ? 10.0f : 20.0f, now, before));
        }
    ASSERT_EQ(MotionTexturesReleased().size(), 1u);
}

// The camera stays; an object that was 0.5 to the left and 0.25 up last frame moves by its own offset, except
// where a static object in front hides it: the texture's own depth is the depth texture's.
TEST_F(CameraMotionVectorsGLESTest, AMovedObjectGivesItsOwnMotionWhereItIsSeen)
{
    Camera* camera = NewPerspectiveCamera(kRenderPathForward, kDepthTextureModeDepth | kDepthTextureModeMotionVectors);
    AddProbe();
    AddMovedObjectScene();
    MoveCamera(*camera, Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
    ExpectMovedObjectMotion(Frame());
    const std::vector<TemporaryRenderTextureDesc> textures = MotionTexturesReleased();
    ASSERT_EQ(textures.size(), 1u);
    EXPECT_EQ(textures[0].depthFormat, 2);
    EXPECT_EQ(textures[0].width, kWidth);
    EXPECT_EQ(textures[0].height, kHeight);
}

// Motion vectors come with the depth texture only; without its bit the pass makes no texture.
TEST_F(CameraMotionVectorsGLESTest, MotionVectorsWithoutTheDepthBitMakeNoTexture)
{
    Camera* camera = NewPerspectiveCamera(kRenderPathForward, kDepthTextureModeMotionVectors);
    AddProbe();
    AddPlane(20.0f, -40.0f, 40.0f, 1);
    MoveCamera(*camera, Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.5f, 0.0f, 0.0f));
    Frame();
    EXPECT_TRUE(MotionTexturesReleased().empty());
    EXPECT_TRUE(TemporaryRenderTexturePoolInstance()->GetLent().empty());
}

// Without the graphics settings' shader, with one of fewer than three passes or with one that has no
// motion-vector pass, the camera gets no motion-vector texture.
TEST_F(CameraMotionVectorsGLESTest, AMissingOrIncompleteShaderMakesNoTexture)
{
    Camera* camera = NewPerspectiveCamera(kRenderPathForward, kDepthTextureModeDepth | kDepthTextureModeMotionVectors);
    AddProbe();
    AddPlane(20.0f, -40.0f, 40.0f, 1);
    Shader* threePasses = Load("ThreePasses.shader");
    for (Shader* shader : {static_cast<Shader*>(nullptr), opaque, threePasses})
    {
        SCOPED_TRACE(shader != nullptr ? shader->GetName() : "no shader");
        m_Graphics.m_MotionVectors.m_Shader.instanceID = shader != nullptr ? shader->GetInstanceID() : 0;
        MoveCamera(*camera, Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.5f, 0.0f, 0.0f));
        Frame();
        EXPECT_TRUE(MotionTexturesReleased().empty());
        EXPECT_TRUE(TemporaryRenderTexturePoolInstance()->GetLent().empty());
    }
}

// A static object in front of a moving camera: without a motion pass of its own and in mode 0 or 1 it is
// left to the camera's motion at its depth; in mode 2 it is drawn with no motion; with its own pass it is
// drawn with that pass.
TEST_F(CameraMotionVectorsGLESTest, StaticObjectsAreSkippedForcedStillOrDrawnWithTheirOwnPass)
{
    const Vector3f before(0.0f, 0.0f, 0.0f), now(0.5f, 0.25f, 0.0f);
    const struct
    {
        uint32_t mode;
        bool ownPass;
        bool cameraMotion;
        Motion drawn;
    } cases[] = {{0, false, true, {}},
                 {1, false, true, {}},
                 {2, false, false, {0.0f, 0.0f}},
                 {1, true, false, {0.125f, -0.0625f}}};
    Camera* camera = NewPerspectiveCamera(kRenderPathForward, kDepthTextureModeDepth | kDepthTextureModeMotionVectors);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.ownPass ? " with its own pass" : ""));
        GetRendererScene()->GetIntermediateRenderers().Truncate(0);
        AddProbe();
        AddPlane(20.0f, -40.0f, 40.0f, 1);
        AddPlane(10.0f, -40.0f, 40.0f, c.mode, c.ownPass ? ownMotion : nullptr);
        MoveCamera(*camera, before, now);
        const std::vector<Rgba> pixels = Frame();
        for (int y = 10; y < kHeight; y += 25)
            for (int x = 5; x < kWidth; x += 17)
                ExpectMotion(pixels, x, y, c.cameraMotion ? CameraMotion(x, y, 10.0f, now, before) : c.drawn);
    }
}
// A node fading out by a percentage draws its motion with the percentage keyword and the values of a
// whole fade: the pass takes the fade's sign alone.
TEST_F(CameraMotionVectorsGLESTest, AFadingNodeDrawsWithTheSignOfItsFade)
{
    Shader* fading = Load("LODFadeMotion.shader");
    ASSERT_TRUE(fading->IsSupported());
    Camera* camera = NewPerspectiveCamera(kRenderPathForward, kDepthTextureModeDepth | kDepthTextureModeMotionVectors);
    AddProbe();
    AddPlane(20.0f, -40.0f, 40.0f, 1);
    std::vector<glestest::Vertex> vertices = {glestest::At(-40.0f, -40.0f), glestest::At(40.0f, -40.0f),
                                              glestest::At(40.0f, 40.0f), glestest::At(-40.0f, 40.0f)};
    for (glestest::Vertex& vertex : vertices)
        vertex.z = 10.0f;
    std::vector<uint16_t> indices = glestest::kClockwiseQuad;
    indices.insert(indices.end(), glestest::kClockwiseQuad.rbegin(), glestest::kClockwiseQuad.rend());
    m_Meshes.push_back(std::make_unique<glestest::Mesh>(vertices, indices));
    GetRendererScene()->GetIntermediateRenderers().Add(
        new FadingPlane(*m_Meshes.back(), NewMaterial(*fading, kGreen)->GetInstanceID(),
                        AABB(Vector3f(0.0f, 0.0f, 10.0f), Vector3f(40.0f, 40.0f, 0.5f)), -0.3f));
    MoveCamera(*camera, Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
    const std::vector<Rgba> pixels = Frame();
    for (int y = 10; y < kHeight; y += 25)
        for (int x = 5; x < kWidth; x += 17)
            ExpectMotion(pixels, x, y, Motion{0.2f, 0.2f * 0.9375f});
}

// A camera drawing into a render texture shares its depth with the motion-vector texture, unless the
// texture is anti-aliased: then the motion-vector texture takes a depth of its own, filled from the depth
// texture. Either way the moved object shows its motion where it is seen. An on-screen camera shows the
// render texture texel for texel.
TEST_F(CameraMotionVectorsGLESTest, ARenderTextureSharesItsDepthUnlessItIsAntiAliased)
{
    for (const auto& [antiAliasing, depthFormat] : {std::pair{1, 0}, std::pair{4, 2}})
    {
        SCOPED_TRACE(testing::Message() << antiAliasing << " samples");
        GetRendererScene()->GetIntermediateRenderers().Truncate(0);
        TemporaryRenderTexturePoolInstance()->Clear();
        RenderTexture* texture = objecttransfertests::ProduceNew<RenderTexture>();
        m_Objects.push_back(texture);
        texture->SetWidth(kWidth);
        texture->SetHeight(kHeight);
        texture->SetAntiAliasing(antiAliasing);
        texture->ApplyFilterMode(0);
        Camera* offscreen =
            NewPerspectiveCamera(kRenderPathForward, kDepthTextureModeDepth | kDepthTextureModeMotionVectors);
        offscreen->SetTargetBuffersFromTexture(texture);
        offscreen->m_TargetTexture = texture;
        offscreen->m_CullingMask.m_Bits = 1u << 1;
        CameraListInstance()->RemoveCamera(offscreen);
        CameraListInstance()->AddCamera(offscreen);
        Camera* onscreen = NewCamera(1.0f, 2, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
        onscreen->m_CullingMask.m_Bits = 1u << 2;
        onscreen->m_RenderingPath = kRenderPathForward;
        AddProbe(1);
        AddMovedObjectScene(1);
        Material* shown = NewMaterial(*textured, kRed);
        FastPropertyName mainTex;
        mainTex.AssignFromName("_MainTex");
        shown->SetTextureProperty(mainTex.index, texture);
        AddWorldQuad(*shown, -kWidth / 2.0f, -kHeight / 2.0f, kWidth / 2.0f, kHeight / 2.0f, 10.0f, 2, true);
        MoveCamera(*offscreen, Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));

        ExpectMovedObjectMotion(Frame());
        const std::vector<TemporaryRenderTextureDesc> textures = MotionTexturesReleased();
        ASSERT_EQ(textures.size(), 1u);
        EXPECT_EQ(textures[0].depthFormat, depthFormat);
        offscreen->SetTargetBuffersFromTexture(nullptr);
        offscreen->GetGameObject().Deactivate(kNormalDeactivate);
        onscreen->GetGameObject().Deactivate(kNormalDeactivate);
    }
}
} // namespace
} // namespace cameraglestest

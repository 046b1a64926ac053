#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Allocator/PageBumpAllocator.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestProgram.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/ParticleSystem/Renderer/ParticleRenderNode.h"
#include "Runtime/ParticleSystem/Renderer/ParticleRendererPreparation.h"
#include "Runtime/ParticleSystem/Values/ParticleColor.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"

using namespace particletests;

namespace
{
constexpr int kWidth = 80;
constexpr int kHeight = 120;
constexpr uint32_t kShaderChannels = (1u << kVertexChannelPosition) | (1u << kVertexChannelColor);
const ColorRGBA32 kClear(0, 0, 0, 255);

struct Placed
{
    Vector3f position;
    float size;
    ColorRGBA32 color;
};
// Two systems: apart from each other, at two depths, none over another.
const Placed kFirst[] = {
    {{-2.0f, -3.0f, 10.0f}, 1.0f, ColorRGBA32(255, 0, 0, 255)},
    {{1.5f, -2.5f, 10.0f}, 1.5f, ColorRGBA32(0, 255, 0, 255)},
    {{-1.5f, 0.5f, 10.0f}, 2.0f, ColorRGBA32(40, 80, 200, 255)},
};
const Placed kSecond[] = {
    {{1.0f, 1.5f, 8.0f}, 1.0f, ColorRGBA32(250, 250, 10, 255)},
    {{-0.5f, 3.5f, 12.0f}, 1.25f, ColorRGBA32(200, 30, 160, 255)},
    {{2.0f, 4.0f, 10.0f}, 0.75f, ColorRGBA32(255, 255, 255, 255)},
    {{0.0f, -1.0f, 10.0f}, 1.0f, ColorRGBA32(10, 130, 70, 255)},
};

// Where a camera-facing quad lands on the target, in pixels.
struct PixelRect
{
    float left, bottom, right, top;
};

// A perspective camera at the origin looking down +z over the 80 × 120 target, and billboard renderers
// of flat-coloured particles, drawn through the OpenGL ES device as the render loop draws their nodes.
class ParticleDrawGLES : public testing::Test
{
protected:
    void SetUp() override
    {
        device = glestest::DrawIntoMainTarget();
        device->SetRasterState(device->CreateRasterState(RasterStateDesc{0, 0, 0.0f}));
        program.emplace(glestest::kColoredSource, "Test/Particles");
        cameraHolder = NewParticleSystem();
        auto* gameObject = cameraHolder->GetGameObjectPtr();
        camera = static_cast<Camera*>(
            Object::Produce(Camera::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        camera->ResetToDefaults();
        gameObject->AttachComponent(*camera);
        camera->SetAspect(float(kWidth) / float(kHeight));
        camera->SetFieldOfView(60.0f);
    }
    void TearDown() override
    {
        EXPECT_TRUE(device->GL().CheckGLError("particle draw", __FILE__, __LINE__));
        device->AdvanceDynamicBufferFrame(int32_t(DynamicVBO::NextMainFrame()));
        device->ResetCachedState();
        for (ParticleSystem* system : systems)
            DestroyParticleSystem(system);
        DestroyParticleSystem(cameraHolder);
        if (mesh != nullptr)
            Object::DestroyAndFree(mesh);
        program.reset();
    }

    ParticleSystemRenderer* AddSystem(const Placed* placed, size_t count)
    {
        ParticleSystem* system = NewParticleSystem();
        systems.push_back(system);
        ParticleBuffer& particles = system->GetParticles();
        AddParticles(particles, count, 1);
        for (size_t i = 0; i < count; ++i)
        {
            particles.position.x[i] = placed[i].position.x;
            particles.position.y[i] = placed[i].position.y;
            particles.position.z[i] = placed[i].position.z;
            particles.size.x[i] = placed[i].size;
            particles.color[i] = placed[i].color;
        }
        auto* renderer = static_cast<ParticleSystemRenderer*>(
            Object::Produce(ParticleSystemRenderer::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        renderer->ResetToDefaults();
        system->GetGameObjectPtr()->AttachComponent(*renderer);
        renderers.push_back(renderer);
        return renderer;
    }

    // Prepares the renderers for the camera and draws their nodes as one batch.
    std::vector<uint8_t> Draw()
    {
        PrepareParticleRenderers(renderers.data(), renderers.size(), camera, camera->GetWorldToCameraMatrix());
        RenderNodeQueue queue(kMemTempAlloc);
        EXPECT_TRUE(queue.nodes.resize(renderers.size(), true));
        PageBumpAllocator allocator(queue.pages);
        std::vector<BatchEntry> entries;
        for (size_t i = 0; i < renderers.size(); ++i)
        {
            queue.GetNode(uint32_t(i)) = RenderNode{};
            EXPECT_TRUE(InstallParticleNodeData(queue.GetNode(uint32_t(i)), allocator,
                                                *static_cast<ParticleSystemRenderer*>(renderers[i])));
            // The trail material's entry draws no particles.
            entries.push_back(BatchEntry{uint32_t(i), 1});
            entries.push_back(BatchEntry{uint32_t(i), 0});
        }
        const float clear[4] = {kClear.r / 255.0f, kClear.g / 255.0f, kClear.b / 255.0f, 1};
        device->ClearTarget(kClearColor | kClearDepth, clear, 1.0f, 0);
        device->RecordViewMatrix(camera->GetWorldToCameraMatrix());
        device->RecordProjectionMatrix(camera->GetProjectionMatrix());
        program->Apply();
        DrawParticleNodes(*device, queue.GetNodes(), entries.data(), uint32_t(entries.size()), &kShaderChannels);
        return glestest::ReadBackMainTarget(*device);
    }

    PixelRect Project(const Placed& particle) const
    {
        const Matrix4x4f& view = camera->GetWorldToCameraMatrix();
        const Matrix4x4f& projection = camera->GetProjectionMatrix();
        const auto toPixel = [&](const Vector3f& p, float& x, float& y)
        {
            float clip[4];
            for (int r = 0; r < 4; ++r)
            {
                float eye[4];
                for (int k = 0; k < 4; ++k)
                    eye[k] = view.Get(k, 0) * p.x + view.Get(k, 1) * p.y + view.Get(k, 2) * p.z + view.Get(k, 3);
                clip[r] = projection.Get(r, 0) * eye[0] + projection.Get(r, 1) * eye[1] +
                          projection.Get(r, 2) * eye[2] + projection.Get(r, 3) * eye[3];
            }
            x = (clip[0] / clip[3] + 1) * 0.5f * kWidth;
            y = (clip[1] / clip[3] + 1) * 0.5f * kHeight;
        };
        const float h = particle.size * 0.5f;
        PixelRect rect;
        toPixel(particle.position + Vector3f(-h, -h, 0), rect.left, rect.bottom);
        toPixel(particle.position + Vector3f(h, h, 0), rect.right, rect.top);
        return rect;
    }

    // Every pixel whose centre lies half a pixel inside a quad has its particle's colour, every one half a
    // pixel outside all of them the clear colour.
    void ExpectParticles(const std::vector<uint8_t>& pixels, const std::vector<Placed>& placed)
    {
        std::vector<PixelRect> rects;
        for (const Placed& particle : placed)
            rects.push_back(Project(particle));
        int inside = 0;
        for (int y = 0; y < kHeight; ++y)
        {
            for (int x = 0; x < kWidth; ++x)
            {
                const float cx = x + 0.5f, cy = y + 0.5f;
                const uint8_t* p = &pixels[(size_t(y) * kWidth + x) * 4];
                bool nearAny = false;
                for (size_t i = 0; i < rects.size(); ++i)
                {
                    const PixelRect& r = rects[i];
                    const bool in =
                        cx > r.left + 0.5f && cx < r.right - 0.5f && cy > r.bottom + 0.5f && cy < r.top - 0.5f;
                    nearAny |= cx > r.left - 0.5f && cx < r.right + 0.5f && cy > r.bottom - 0.5f && cy < r.top + 0.5f;
                    if (!in)
                        continue;
                    ++inside;
                    const ColorRGBA32& c = placed[i].color;
                    ASSERT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{c.r, c.g, c.b, c.a}))
                        << "particle " << i << " at pixel " << x << ", " << y;
                }
                if (!nearAny)
                {
                    ASSERT_EQ((std::vector<int>{p[0], p[1], p[2]}), (std::vector<int>{kClear.r, kClear.g, kClear.b}))
                        << "pixel " << x << ", " << y;
                }
            }
        }
        EXPECT_GT(inside, 200);
    }

    // A unit square facing the camera, centred on the particle like a quad, drawn as two triangles.
    void UseSquareMesh(ParticleSystemRenderer& renderer)
    {
        mesh =
            static_cast<Mesh*>(Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        mesh->ResetToDefaults();
        const Vector3f corners[4] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
        ASSERT_TRUE(mesh->SetVertices(corners, 4));
        const int32_t triangles[] = {0, 1, 2, 0, 2, 3};
        ASSERT_TRUE(mesh->SetIndices(triangles, 6, 0, kPrimitiveTriangles, 0));
        renderer.m_RenderMode = kParticleRenderMesh;
        renderer.m_Mesh[0] = PPtr<Mesh>(mesh);
        renderer.AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    }

    Mesh* mesh = nullptr;
    GfxDeviceGLES* device = nullptr;
    std::optional<glestest::Program> program;
    ParticleSystem* cameraHolder = nullptr;
    Camera* camera = nullptr;
    std::vector<ParticleSystem*> systems;
    std::vector<BaseRenderer*> renderers;
};

TEST_F(ParticleDrawGLES, ParticlesDrawTheirColourInsideTheirQuadsAndNothingOutside)
{
    // OpenGL ES has no quads: the shared quad index list draws them.
    ASSERT_FALSE(GraphicsCapsInstance()->hasNativeQuads);
    AddSystem(kFirst, std::size(kFirst));
    AddSystem(kSecond, std::size(kSecond));
    std::vector<Placed> placed(std::begin(kFirst), std::end(kFirst));
    placed.insert(placed.end(), std::begin(kSecond), std::end(kSecond));
    ExpectParticles(Draw(), placed);
}

TEST_F(ParticleDrawGLES, MeshParticlesDrawTheirMeshScaledByTheirSizeWhereTheProjectionPutsIt)
{
    UseSquareMesh(*AddSystem(kFirst, std::size(kFirst)));
    AddSystem(kSecond, std::size(kSecond));
    std::vector<Placed> placed(std::begin(kFirst), std::end(kFirst));
    placed.insert(placed.end(), std::begin(kSecond), std::end(kSecond));
    ExpectParticles(Draw(), placed);
}

TEST_F(ParticleDrawGLES, AStraightTrailDrawsABandOfItsColourAndWidth)
{
    // A particle at (-2, 0, 10) that came from (2, 0, 10), its trail one unit wide; the renderer draws
    // trails only.
    const Placed particle{{-2.0f, 0.0f, 10.0f}, 1.0f, ColorRGBA32(30, 200, 90, 255)};
    ParticleSystemRenderer* renderer = AddSystem(&particle, 1);
    renderer->m_RenderMode = kParticleRenderNone;
    ParticleSystem& system = *systems[0];
    system.GetTrailModule().SetEnabled(true);
    ParticleBuffer& particles = system.GetParticles();
    particles.EnsureTrailRecords();
    particles.trailRecords.points[0] = Vector4f{2.0f, 0.0f, 10.0f, 0.0f};
    particles.trailRecords.oldestIndex[0] = 0;
    particles.trailRecords.pointCount[0] = 1;
    // The band is the square quads of unit size at x = -1.5 … 1.5 would make, in four pieces.
    std::vector<Placed> band;
    for (float x : {-1.5f, -0.5f, 0.5f, 1.5f})
        band.push_back({{x, 0.0f, 10.0f}, 1.0f, particle.color});
    ExpectParticles(Draw(), band);
}

TEST_F(ParticleDrawGLES, DeadParticlesAndTrailsOnlyRenderersDrawNothing)
{
    AddSystem(kFirst, std::size(kFirst));
    systems[0]->GetParticles().agePercent[1] = 100;
    AddSystem(kSecond, std::size(kSecond))->m_RenderMode = kParticleRenderNone;
    ExpectParticles(Draw(), {kFirst[0], kFirst[2]});
}

TEST_F(ParticleDrawGLES, TheColourModulesTintTheDrawnColoursOverLifetimeThenBySpeed)
{
    AddSystem(kFirst, std::size(kFirst));
    const ColorRGBA32 overLifetime(128, 255, 64, 255), bySpeed(255, 128, 255, 200);
    ColorModule& over = systems[0]->GetColorModule();
    over.SetEnabled(true);
    over.gradient.minMaxState = kMinMaxGradientColor;
    over.gradient.maxColor = overLifetime;
    ColorBySpeedModule& speed = systems[0]->GetColorBySpeedModule();
    speed.SetEnabled(true);
    speed.gradient.minMaxState = kMinMaxGradientColor;
    speed.gradient.maxColor = bySpeed;
    std::vector<Placed> placed(std::begin(kFirst), std::end(kFirst));
    for (Placed& particle : placed)
        particle.color = ParticleColorMultiply(ParticleColorMultiply(particle.color, overLifetime), bySpeed);
    // The particles' own colours stay as they were.
    const std::vector<uint8_t> pixels = Draw();
    EXPECT_EQ(systems[0]->GetParticles().color[0], kFirst[0].color);
    ExpectParticles(pixels, placed);
}

TEST_F(ParticleDrawGLES, TheSizeModuleScalesTheDrawnQuads)
{
    AddSystem(kFirst, std::size(kFirst));
    SizeModule& size = systems[0]->GetSizeModule();
    size.SetEnabled(true);
    size.curve.minMaxState = kMinMaxCurveConstant;
    size.curve.scalar = 0.75f;
    std::vector<Placed> placed(std::begin(kFirst), std::end(kFirst));
    for (Placed& particle : placed)
        particle.size *= 0.75f;
    ExpectParticles(Draw(), placed);
}
} // namespace

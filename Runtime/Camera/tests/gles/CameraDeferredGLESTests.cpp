// Cameras of the deferred shading path on Mesa: the G-buffer, its stencil, the lighting target brought
// onto the camera's image, and the objects left to the forward loop.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Camera/RenderLoops/DeferredLightShapes.h"
#include "Runtime/Camera/RenderLoops/LightVolumeGeometry.h"
#include "Runtime/Camera/Rendering/GraphicsBlit.h"
#include "Runtime/Camera/RenderingCommandBuffer.h"
#include "Runtime/Camera/tests/CommandStreamWriter.h"
#include "Runtime/Camera/tests/gles/ShadowSceneFixture.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Shaders/Glintwork/IntShader.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/tests/support/ShaderAssetFile.h"
#include "Runtime/Testing/LogCapture.h"

namespace cameraglestest
{
namespace
{
using namespace shadowscene;

std::vector<int32_t> s_RanEvents;
Mesh* s_Volumes[3] = {};

// The light volumes as the built-in resources hold them.
Mesh* FindVolume(const char* name)
{
    const char* const names[3] = {"icosahedron.fbx", "icosphere.fbx", "pyramid.fbx"};
    for (int i = 0; i < 3; ++i)
        if (std::strcmp(name, names[i]) == 0)
            return s_Volumes[i];
    return nullptr;
}

// Loaded once and kept: the built-in stencil material made from it lives as long as the process.
Shader* StencilWriteShader()
{
    static Shader* const shader =
        ReadShaderAssetFile(std::string(TESSALY_SHADER_ASSETS_DIR) + "/Internal-StencilWrite.shader");
    return shader;
}

Shader* CombineDepthNormalsShader()
{
    static Shader* const shader =
        ReadShaderAssetFile(std::string(TESSALY_SHADER_ASSETS_DIR) + "/Internal-CombineDepthNormals.shader");
    return shader;
}

// The pixels of the texture of that name the pool got back, or none.
std::vector<Rgba> ReleasedPixels(const char* name)
{
    for (auto& entry : TemporaryRenderTexturePoolInstance()->GetReleased())
        if (RenderTexture* texture = entry.texture.Dereference())
            if (std::strcmp(texture->GetName(), name) == 0)
            {
                RenderTexture::SetActiveTarget(texture);
                std::vector<Rgba> pixels(size_t(kWidth) * kHeight);
                EXPECT_TRUE(GfxDeviceInstance()->ReadbackPixels(0, 0, kWidth, kHeight,
                                                                reinterpret_cast<uint8_t*>(pixels.data())));
                RenderTexture::SetActiveTarget(nullptr);
                return pixels;
            }
    return {};
}

void RecordEvent(int32_t eventId)
{
    s_RanEvents.push_back(eventId);
}

// The stencil test switched off through the wrapper, counted at each event that runs.
decltype(&::glDisable) s_RealDisable = nullptr;
int s_StencilTestOffCalls = 0;
std::vector<int> s_StencilTestOffAtEvents;

void CountingDisable(GLenum capability)
{
    if (capability == GL_STENCIL_TEST)
        ++s_StencilTestOffCalls;
    s_RealDisable(capability);
}

void RecordStencilTestOffCalls(int32_t)
{
    s_StencilTestOffAtEvents.push_back(s_StencilTestOffCalls);
}

// The clears and draws that reach GL while a count lives, through the wrapper's entry points.
GLEntryPointsGLES s_Uncounted;
int s_ClearsAndDraws = 0;

void CountedClear(GLbitfield mask)
{
    ++s_ClearsAndDraws;
    s_Uncounted.glClear(mask);
}

void CountedDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    ++s_ClearsAndDraws;
    s_Uncounted.glDrawArrays(mode, first, count);
}

void CountedDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    ++s_ClearsAndDraws;
    s_Uncounted.glDrawElements(mode, count, type, indices);
}

class ClearsAndDrawsCount
{
public:
    explicit ClearsAndDrawsCount(GLWrapperGLES& gl) : m_GL(gl)
    {
        s_Uncounted = gl.gl;
        s_ClearsAndDraws = 0;
        gl.gl.glClear = &CountedClear;
        gl.gl.glDrawArrays = &CountedDrawArrays;
        gl.gl.glDrawElements = &CountedDrawElements;
    }
    ~ClearsAndDrawsCount() { m_GL.gl = s_Uncounted; }
    ClearsAndDrawsCount(const ClearsAndDrawsCount&) = delete;
    ClearsAndDrawsCount& operator=(const ClearsAndDrawsCount&) = delete;
    int Calls() const { return s_ClearsAndDraws; }

private:
    GLWrapperGLES& m_GL;
};

int32_t s_SavedMaxTargetSize = 0;

// Between the lighting events no render texture of the camera's size can be made.
void ShrinkTargetsDuringLighting(int32_t eventId)
{
    GraphicsCaps& caps = *GraphicsCapsInstance();
    if (eventId == kCameraEventBeforeLighting)
    {
        s_SavedMaxTargetSize = caps.maxRenderTextureSize;
        caps.maxRenderTextureSize = 16;
    }
    else
        caps.maxRenderTextureSize = s_SavedMaxTargetSize;
}

float MeanAbsoluteDifference(const std::vector<Rgba>& a, const std::vector<Rgba>& b)
{
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b);
    return float(sum / (a.size() * 3.0) / 255.0);
}

// The shadow scene drawn with the deferred test shader, whose forward passes are the forward-lit ones,
// so that the same scene renders by either path; the unlit texture shader stands in for the copy that
// brings the camera's intermediate image onto the main target.
class DeferredShadingGLES : public ShadowSceneGLESTest
{
protected:
    // The ground at the centre under ambient light alone: albedo times the ambient light, in gamma space.
    static void ExpectAmbientGround(const std::vector<Rgba>& frame)
    {
        const Rgba ground = At(frame, kWidth / 2, 20);
        EXPECT_NEAR(ground.r, kAlbedo[0] * kAmbient * 255.0f, 3.0f);
        EXPECT_NEAR(ground.b, kAlbedo[2] * kAmbient * 255.0f, 3.0f);
    }

    void SetUp() override
    {
        ShadowSceneGLESTest::SetUp();
        // The tests find the camera's targets among the pool's released textures, where one an earlier
        // test released (a depth-normals texture of the same size) would pass for them.
        TemporaryRenderTexturePoolInstance()->Clear();
        UseMainTargetAsBackBuffer();
        // The shader standing in for the copy tests depth, as the built-in one does not, and a deferred
        // camera clears only its intermediate: the main target's depth starts at the far plane, whatever an
        // earlier test or a fresh target left in it, or the copy is hidden.
        RenderTexture::SetActiveTarget(nullptr);
        const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        GfxDeviceInstance()->ClearTarget(kClearColor | kClearDepth, black, 1.0f, 0);
        forwardLit = lit;
        lit = Load("DeferredLit.shader");
        deferredShading = Load("Internal-DeferredShading.shader");
        m_Graphics.m_Deferred.m_Shader.instanceID = deferredShading->GetInstanceID();
        m_Mapper = static_cast<ScriptMapper*>(
            Object::Produce(ScriptMapper::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        const_cast<NameToObjectMap&>(m_Mapper->GetShaders())
            .Assign({{PPtr<Shader>(textured), EngineString("Hidden/BlitCopy")},
                     {PPtr<Shader>(StencilWriteShader()), EngineString("Hidden/Internal-StencilWrite")}});
        SetGameManagerByIndex(kScriptMapperManager, m_Mapper);
        s_RanEvents.clear();
        const LightVolumeGeometry shapes[3] = {BuildLightVolumeSphere(0), BuildLightVolumeSphere(2),
                                               BuildLightVolumePyramid()};
        for (int i = 0; i < 3; ++i)
        {
            s_Volumes[i] = static_cast<Mesh*>(
                Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
            m_Objects.push_back(s_Volumes[i]);
            s_Volumes[i]->SetVertices(shapes[i].vertices.data(), shapes[i].vertices.size());
            s_Volumes[i]->SetSubMeshCount(1, false);
            s_Volumes[i]->SetIndices(shapes[i].indices.data(), uint32_t(shapes[i].indices.size()), 0,
                                     kPrimitiveTriangles, Mesh::kIndicesAre16Bit);
        }
        SetLightVolumeMeshLookup(&FindVolume);
    }
    // The copy and stencil shaders of the set-up, and the shader that builds depth-normals from the G-buffer.
    void RegisterCombineDepthNormals()
    {
        const_cast<NameToObjectMap&>(m_Mapper->GetShaders())
            .Assign({{PPtr<Shader>(textured), EngineString("Hidden/BlitCopy")},
                     {PPtr<Shader>(StencilWriteShader()), EngineString("Hidden/Internal-StencilWrite")},
                     {PPtr<Shader>(CombineDepthNormalsShader()), EngineString("Hidden/Internal-CombineDepthNormals")}});
    }
    // Two depth-normals textures agree on the ground, left and right of the cube and in front of it.
    static void ExpectGroundMatches(const std::vector<Rgba>& forward, const std::vector<Rgba>& deferred, bool alphaToo)
    {
        for (const auto& [x, y] : {std::pair{10, 20}, std::pair{kWidth - 10, 20}, std::pair{kWidth / 2, 8}})
        {
            const Rgba f = At(forward, x, y);
            const Rgba d = At(deferred, x, y);
            EXPECT_NEAR(d.r, f.r, 3) << x << " " << y;
            EXPECT_NEAR(d.g, f.g, 3) << x << " " << y;
            EXPECT_NEAR(d.b, f.b, 3) << x << " " << y;
            if (alphaToo)
            {
                EXPECT_NEAR(d.a, f.a, 3) << x << " " << y;
            }
        }
    }
    void TearDown() override
    {
        SetLightVolumeMeshLookup(nullptr);
        for (RenderingCommandBuffer* buffer : m_Buffers)
            buffer->Release();
        ClearBlitMaterials();
        SetGameManagerByIndex(kScriptMapperManager, nullptr);
        Object::DestroyAndFree(m_Mapper);
        TemporaryRenderTexturePoolInstance()->Clear();
        ShadowSceneGLESTest::TearDown();
    }

    Camera& SceneCamera()
    {
        return *static_cast<Camera*>(m_GameObjects.front()->GetComponentOfType(*Camera::GetStaticTypeRecord()));
    }

    std::vector<Rgba> FrameWithPath(RenderingPath path)
    {
        SceneCamera().m_RenderingPath = path;
        return Frame();
    }

    // The pixel a point in front of that camera lands on.
    static void PixelOf(float x, float y, float z, int& px, int& py)
    {
        const float t = std::tan(kPerspectiveFieldOfView / 2.0f * kDegrees);
        px = int((x / z / (t * kWidth / kHeight) * 0.5f + 0.5f) * kWidth);
        py = int((y / z / t * 0.5f + 0.5f) * kHeight);
    }
    // A square of the deferred test shader, facing that camera, centred on (x, y) at the distance.
    void AddSquare(Material& material, float x, float y, float z, int32_t layer)
    {
        const float h = 0.05f * z;
        AddWorldQuad(material, x - h, y - h, x + h, y + h, z, layer, false);
    }
    Material* Albedo(Shader& shader, float r, float g, float b)
    {
        Material* material = NewMaterial(shader, ColorRGBAf(r, g, b, 1.0f));
        SetNormal(*material, Vector4f(0.0f, 0.0f, -1.0f, 0.0f));
        return material;
    }

    // The camera's intermediate image as the pool got it back: the temporary with depth and stencil.
    static RenderTexture* CameraIntermediate()
    {
        for (auto& entry : TemporaryRenderTexturePoolInstance()->GetReleased())
            if (RenderTexture* texture = entry.texture.Dereference())
                if (texture->GetDepthSurface() != nullptr && texture->GetColorSurface() != nullptr &&
                    texture->GetWidth() == kWidth)
                    return texture;
        return nullptr;
    }
    // White where the stencil of the target's depth surface, masked, equals the value, else black.
    std::vector<Rgba> StencilEquals(RenderTexture& target, int value, int mask = 255)
    {
        if (m_Probe == nullptr)
        {
            m_Probe = Material::CreateFromShader(*Load("StencilProbe.shader"), 0);
            m_Objects.push_back(m_Probe);
        }
        m_Probe->SetFloatProperty(FastPropertyName::IdFromName("_Ref"), float(value));
        m_Probe->SetFloatProperty(FastPropertyName::IdFromName("_ReadMask"), float(mask));
        GlobalShaderState& global = *GlobalShaderStateInstance();
        RenderTexture::SetActiveTarget(&target);
        GfxDevice& device = *GfxDeviceInstance();
        device.SetViewport(RectInt{0, 0, kWidth, kHeight});
        const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        device.ClearTarget(kClearColor, black, 1.0f, 0);
        BlitMaterial(global, nullptr, &target, *m_Probe, 0, kBlitSetTarget);
        std::vector<Rgba> pixels(size_t(kWidth) * kHeight);
        EXPECT_TRUE(device.ReadbackPixels(0, 0, kWidth, kHeight, reinterpret_cast<uint8_t*>(pixels.data())));
        RenderTexture::SetActiveTarget(nullptr);
        return pixels;
    }

    void RecordEvents(Camera& camera, std::initializer_list<CameraEvent> events,
                      void (*callback)(int32_t) = &RecordEvent)
    {
        for (CameraEvent event : events)
        {
            CommandStreamWriter commands;
            const size_t record = commands.Add(kRenderCommandIssuePluginEvent, 8, 16);
            commands.Set(record, 0, callback);
            commands.Set(record, 8, int32_t(event));
            RenderingCommandBuffer* buffer = RenderingCommandBuffer::Create("Test");
            commands.WriteInto(*buffer);
            camera.GetCommandBuffers().AddCommandBuffer(event, *buffer);
            m_Buffers.push_back(buffer);
        }
    }

    // A shadowed sun, a point light around the camera's near plane, one over the cube and a spot light.
    void AddLights()
    {
        SharedLightData& sun = NewLight();
        sun.m_Type = kLightDirectional;
        sun.m_Intensity = 0.6f;
        sun.m_Shadows.m_Type = 1;
        sun.m_Shadows.m_Strength = 1.0f;
        Place(sun, Vector3f(0.0f, 0.0f, 0.0f), ForwardOf(50.0f, -30.0f));
        const Vector3f view = Normalize(-kCameraPosition);
        struct Local
        {
            int32_t type;
            Vector3f position;
            Vector3f forward;
            float range;
            float intensity;
        };
        const Local locals[] = {
            {kLightPoint, kCameraPosition + view * 0.5f, view, 4.5f, 0.5f},
            {kLightPoint, Vector3f(1.5f, 1.5f, -1.0f), view, 4.0f, 0.6f},
            {kLightSpot, Vector3f(-2.5f, 3.0f, -1.0f), Normalize(Vector3f(2.5f, -3.0f, 1.0f)), 9.0f, 0.5f}};
        for (const Local& local : locals)
        {
            SharedLightData& light = NewLight();
            light.m_Type = local.type;
            light.m_Range = local.range;
            light.m_SpotAngle = 50.0f;
            light.m_Intensity = local.intensity;
            Place(light, local.position, local.forward);
        }
    }

    Shader* forwardLit = nullptr;
    Shader* deferredShading = nullptr;
    Material* m_Probe = nullptr;
    ScriptMapper* m_Mapper = nullptr;
    std::vector<RenderingCommandBuffer*> m_Buffers;
};

TEST_F(DeferredShadingGLES, TheDeviceOffersDeferredShading)
{
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    EXPECT_TRUE(caps.hasDeferredShading);
    EXPECT_EQ(deferredShading->GetRuntimeShader()->GetPathSubShader(Glintwork::kRenderPathDeferred), -1);
    EXPECT_EQ(lit->GetRuntimeShader()->GetPathSubShader(Glintwork::kRenderPathDeferred), 0);
}

// Under ambient light alone the G-buffer's lighting target brought onto the camera image gives the forward
// picture; the cube, whose shader has no deferred pass, is drawn by the forward loop over it.
TEST_F(DeferredShadingGLES, AmbientLightGivesTheForwardPicture)
{
    AddScene();
    const std::vector<Rgba> forward = FrameWithPath(kRenderPathForward);
    const std::vector<Rgba> deferred = FrameWithPath(kRenderPathDeferredShading);
    EXPECT_LE(MeanAbsoluteDifference(forward, deferred), kTolerance);
    ExpectAmbientGround(deferred);
    EXPECT_TRUE(TemporaryRenderTexturePoolInstance()->GetLent().empty());
}

// The scene under a shadowed sun, two point lights (one around the near plane) and a spot light: the
// light volumes under the stencil give the forward picture, and no light leaves its volume mark behind.
TEST_F(DeferredShadingGLES, LitSceneGivesTheForwardPicture)
{
    AddScene();
    AddLights();
    const std::vector<Rgba> forward = FrameWithPath(kRenderPathForward);
    const std::vector<Rgba> deferred = FrameWithPath(kRenderPathDeferredShading);
    EXPECT_LE(MeanAbsoluteDifference(forward, deferred), kTolerance);
    RenderTexture* target = CameraIntermediate();
    ASSERT_NE(target, nullptr);
    const std::vector<Rgba> probe = StencilEquals(*target, 0x10, 0x10);
    int marked = 0;
    for (const Rgba& pixel : probe)
        marked += pixel.r != 0;
    EXPECT_EQ(marked, 0);
}

// The lights read a copy of the depth, so that none samples the depth surface it tests against; a device
// that cannot make the copy has them read the camera target's depth, with the same picture.
TEST_F(DeferredShadingGLES, TheLightsReadACopyOfTheDepth)
{
    AddScene();
    AddLights();
    const auto copied = []
    {
        for (auto& entry : TemporaryRenderTexturePoolInstance()->GetReleased())
            if (RenderTexture* texture = entry.texture.Dereference())
                if (std::strcmp(texture->GetName(), "Deferred Depth") == 0 && texture->GetWidth() == kWidth &&
                    texture->GetHeight() == kHeight)
                    return true;
        return false;
    };
    const std::vector<Rgba> forward = FrameWithPath(kRenderPathForward);
    EXPECT_LE(MeanAbsoluteDifference(forward, FrameWithPath(kRenderPathDeferredShading)), kTolerance);
    EXPECT_TRUE(copied());
    TemporaryRenderTexturePoolInstance()->Clear();
    GraphicsCaps& caps = *GraphicsCapsInstance();
    const bool depthFormat = caps.supportsRenderTextureFormat[1];
    caps.supportsRenderTextureFormat[1] = false;
    const std::vector<Rgba> uncopied = FrameWithPath(kRenderPathDeferredShading);
    caps.supportsRenderTextureFormat[1] = depthFormat;
    EXPECT_LE(MeanAbsoluteDifference(forward, uncopied), kTolerance);
}

// A light that leaves out the ground's layer lights the ground in neither path, while one beside it still
// does.
TEST_F(DeferredShadingGLES, ALightLeavesOutTheLayersOfItsCullingMask)
{
    AddScene();
    SharedLightData& excluding = NewLight();
    excluding.m_Type = kLightPoint;
    excluding.m_Range = 4.0f;
    excluding.m_Intensity = 0.8f;
    excluding.m_CullingMask.m_Bits = ~1u;
    Place(excluding, Vector3f(1.5f, 1.5f, -1.0f), Vector3f(0.0f, 0.0f, 1.0f));
    const std::vector<Rgba> unlit = FrameWithPath(kRenderPathDeferredShading);
    EXPECT_LE(MeanAbsoluteDifference(FrameWithPath(kRenderPathForward), unlit), kTolerance);
    SharedLightData& including = NewLight();
    including.m_Type = kLightPoint;
    including.m_Range = 4.0f;
    including.m_Intensity = 0.8f;
    Place(including, Vector3f(-1.5f, 1.5f, -1.0f), Vector3f(0.0f, 0.0f, 1.0f));
    const std::vector<Rgba> forward = FrameWithPath(kRenderPathForward);
    const std::vector<Rgba> deferred = FrameWithPath(kRenderPathDeferredShading);
    EXPECT_LE(MeanAbsoluteDifference(forward, deferred), kTolerance);
    EXPECT_GT(MeanAbsoluteDifference(unlit, deferred), kTolerance);
}

// The stencil the G-buffer leaves: deferred pixels, objects without baked lighting, those beyond the
// shadow distance and the layer bits of the four lowest layers a light leaves out; an object without a
// deferred pass writes none.
TEST_F(DeferredShadingGLES, TheGBufferMarksItsObjectsInTheStencil)
{
    NewPerspectiveCamera(kRenderPathDeferredShading);
    Material* deferred = Albedo(*lit, 0.5f, 0.5f, 0.5f);
    Material* forwardOnly = Albedo(*forwardLit, 0.5f, 0.5f, 0.5f);
    SharedLightData& light = NewLight();
    light.m_Type = kLightDirectional;
    light.m_CullingMask.m_Bits = ~0x3Eu;
    Place(light, Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 1.0f));

    struct Case
    {
        Material* material;
        float x, y, z;
        int32_t layer;
        int stencil;
    };
    const Case cases[] = {
        {deferred, -2.5f, 3.0f, 10.0f, 0, 0xC0},  {forwardOnly, 0.0f, 3.0f, 10.0f, 0, 0},
        {deferred, 7.5f, 9.0f, 30.0f, 0, 0xE0},   {deferred, -3.0f, -1.0f, 10.0f, 1, 0xC8},
        {deferred, -1.5f, -1.0f, 10.0f, 2, 0xC4}, {deferred, 0.0f, -1.0f, 10.0f, 3, 0xC2},
        {deferred, 1.5f, -1.0f, 10.0f, 4, 0xC1},  {deferred, 3.0f, -1.0f, 10.0f, 5, 0xC0},
    };
    for (const Case& c : cases)
        AddSquare(*c.material, c.x, c.y, c.z, c.layer);
    Frame();
    RenderTexture* target = CameraIntermediate();
    ASSERT_NE(target, nullptr);
    for (const Case& c : cases)
    {
        int px = 0;
        int py = 0;
        PixelOf(c.x, c.y, c.z, px, py);
        const std::vector<Rgba> equal = StencilEquals(*target, c.stencil);
        EXPECT_EQ(At(equal, px, py).r, 255) << "layer " << c.layer << " at " << px << ", " << py;
    }
    // The background was cleared to 0.
    EXPECT_EQ(At(StencilEquals(*target, 0), 2, 2).r, 255);
}

// Every G-buffer draw writes the G-buffer's stencil: objects of other materials drawn one after another
// never have the test switched off and on again between them, so four materials switch it off no more
// often than one.
TEST_F(DeferredShadingGLES, TheGBufferKeepsTheStencilTestOnBetweenMaterials)
{
    Camera& camera = *NewPerspectiveCamera(kRenderPathDeferredShading);
    RecordEvents(camera, {kCameraEventBeforeGBuffer, kCameraEventAfterGBuffer}, &RecordStencilTestOffCalls);
    GLWrapperGLES& gl = GetGLESDevice()->GL();
    const auto switchesInGBuffer = [&]
    {
        s_RealDisable = gl.gl.glDisable;
        gl.gl.glDisable = &CountingDisable;
        s_StencilTestOffCalls = 0;
        s_StencilTestOffAtEvents.clear();
        Frame();
        gl.gl.glDisable = s_RealDisable;
        EXPECT_EQ(s_StencilTestOffAtEvents.size(), 2u);
        return s_StencilTestOffAtEvents.size() == 2 ? s_StencilTestOffAtEvents[1] - s_StencilTestOffAtEvents[0] : -1;
    };
    AddSquare(*Albedo(*lit, 0.2f, 0.5f, 0.5f), -3.0f, 0.0f, 10.0f, 0);
    const int oneMaterial = switchesInGBuffer();
    for (int i = 1; i < 4; ++i)
        AddSquare(*Albedo(*lit, 0.2f * float(i + 1), 0.5f, 0.5f), -3.0f + 2.0f * float(i), 0.0f, 10.0f, 0);
    EXPECT_EQ(switchesInGBuffer(), oneMaterial);
}

// The lit image reaches the main target of its own size pixel for pixel, and the intermediate it came from
// goes back to the pool sampling as it was lent.
TEST_F(DeferredShadingGLES, TheCamerasImageIsCopiedPixelForPixelAndKeepsItsFilter)
{
    AddScene();
    AddLights();
    const std::vector<Rgba> frame = FrameWithPath(kRenderPathDeferredShading);
    RenderTexture* intermediate = CameraIntermediate();
    ASSERT_NE(intermediate, nullptr);
    EXPECT_EQ(intermediate->GetSettings().m_FilterMode, TemporaryRenderTexturePool::kBilinearFilter);
    RenderTexture::SetActiveTarget(intermediate);
    std::vector<Rgba> image(size_t(kWidth) * kHeight);
    EXPECT_TRUE(GfxDeviceInstance()->ReadbackPixels(0, 0, kWidth, kHeight, reinterpret_cast<uint8_t*>(image.data())));
    RenderTexture::SetActiveTarget(nullptr);
    EXPECT_TRUE(image == frame);
}

// An HDR camera accumulates its lighting in its own target: no final pass, though its events still run.
TEST_F(DeferredShadingGLES, AnHDRCameraHasNoFinalPassButItsEvents)
{
    AddScene();
    Camera& camera = SceneCamera();
    camera.m_HDR = true;
    const std::vector<Rgba> forward = FrameWithPath(kRenderPathForward);
    RecordEvents(camera, {kCameraEventBeforeGBuffer, kCameraEventAfterGBuffer, kCameraEventBeforeFinalPass,
                          kCameraEventAfterFinalPass});
    FastPropertyName encode;
    encode.AssignFromName("_EncodeLighting");
    for (Object* object : m_Objects)
        if (auto* material = dynamic_cast<Material*>(object))
            material->SetFloatProperty(encode.index, 0.0f);
    const std::vector<Rgba> deferred = FrameWithPath(kRenderPathDeferredShading);
    ASSERT_TRUE(camera.IsHDRActive());
    EXPECT_LE(MeanAbsoluteDifference(forward, deferred), kTolerance);
    EXPECT_EQ(s_RanEvents, (std::vector<int32_t>{kCameraEventBeforeGBuffer, kCameraEventAfterGBuffer,
                                                 kCameraEventBeforeFinalPass, kCameraEventAfterFinalPass}));
}

// Lit in HDR, the lights add into the camera's own target and the picture is still the forward one.
TEST_F(DeferredShadingGLES, ALitHDRCameraGivesTheForwardPicture)
{
    AddScene();
    AddLights();
    Camera& camera = SceneCamera();
    camera.m_HDR = true;
    const std::vector<Rgba> forward = FrameWithPath(kRenderPathForward);
    FastPropertyName encode;
    encode.AssignFromName("_EncodeLighting");
    for (Object* object : m_Objects)
        if (auto* material = dynamic_cast<Material*>(object))
            material->SetFloatProperty(encode.index, 0.0f);
    const std::vector<Rgba> deferred = FrameWithPath(kRenderPathDeferredShading);
    ASSERT_TRUE(camera.IsHDRActive());
    EXPECT_LE(MeanAbsoluteDifference(forward, deferred), kTolerance);
}

// The reflections texture, which a command buffer after the reflections fills with a dark red, is added to
// the lighting of the deferred pixels alone, between the reflection events.
TEST_F(DeferredShadingGLES, TheReflectionsTextureIsAddedToTheLighting)
{
    AddScene();
    const std::vector<Rgba> plain = FrameWithPath(kRenderPathDeferredShading);
    m_Graphics.m_DeferredReflections.m_Shader.instanceID = Load("Internal-DeferredReflections.shader")->GetInstanceID();
    m_Graphics.m_DeferredReflections.m_Mode = 1;
    Camera& camera = SceneCamera();
    EXPECT_LE(MeanAbsoluteDifference(plain, FrameWithPath(kRenderPathDeferredShading)), kTolerance)
        << "a clear reflections texture adds nothing";
    RecordEvents(camera, {kCameraEventBeforeReflections, kCameraEventAfterReflections});
    CommandStreamWriter commands;
    const float red[4] = {0.25f, 0.0f, 0.0f, 0.0f};
    commands.Clear(red);
    RenderingCommandBuffer* buffer = RenderingCommandBuffer::Create("Reflections");
    commands.WriteInto(*buffer);
    camera.GetCommandBuffers().AddCommandBuffer(kCameraEventAfterReflections, *buffer);
    m_Buffers.push_back(buffer);
    s_RanEvents.clear();
    const std::vector<Rgba> reflected = FrameWithPath(kRenderPathDeferredShading);
    EXPECT_EQ(s_RanEvents, (std::vector<int32_t>{kCameraEventBeforeReflections, kCameraEventAfterReflections}));
    const Rgba before = At(plain, kWidth / 2, 20);
    const Rgba after = At(reflected, kWidth / 2, 20);
    EXPECT_NEAR(after.r, before.r + 0.25f * 255.0f, 3.0f);
    EXPECT_NEAR(after.g, before.g, 2.0f);
    EXPECT_NEAR(after.b, before.b, 2.0f);
    EXPECT_EQ(At(reflected, kWidth / 2, kHeight - 2), At(plain, kWidth / 2, kHeight - 2))
        << "the sky is no deferred pixel";
    EXPECT_TRUE(TemporaryRenderTexturePoolInstance()->GetLent().empty());
}

// With no command buffer on the camera nothing reaches the reflections texture, which stays clear and
// would add nothing: the pass is left out, and the lit frame has the same pixels, clears and draws as one
// without a reflections shader, and no reflections texture.
TEST_F(DeferredShadingGLES, AReflectionsTextureNothingCanReachIsLeftOut)
{
    AddScene();
    AddLights();
    GLWrapperGLES& gl = GetGLESDevice()->GL();
    struct Counted
    {
        std::vector<Rgba> pixels;
        int clearsAndDraws;
    };
    const auto countedFrame = [&]
    {
        TemporaryRenderTexturePoolInstance()->Clear();
        const ClearsAndDrawsCount count(gl);
        std::vector<Rgba> pixels = FrameWithPath(kRenderPathDeferredShading);
        return Counted{std::move(pixels), count.Calls()};
    };
    const auto reflectionsTextureUsed = []
    {
        for (auto& entry : TemporaryRenderTexturePoolInstance()->GetReleased())
            if (RenderTexture* texture = entry.texture.Dereference())
                if (std::strcmp(texture->GetName(), "Deferred Reflections") == 0)
                    return true;
        return false;
    };
    FrameWithPath(kRenderPathDeferredShading);
    const Counted plain = countedFrame();
    ASSERT_GT(plain.clearsAndDraws, 0);
    m_Graphics.m_DeferredReflections.m_Shader.instanceID = Load("Internal-DeferredReflections.shader")->GetInstanceID();
    m_Graphics.m_DeferredReflections.m_Mode = 1;
    const Counted reflected = countedFrame();
    EXPECT_TRUE(reflected.pixels == plain.pixels);
    EXPECT_EQ(reflected.clearsAndDraws, plain.clearsAndDraws);
    EXPECT_FALSE(reflectionsTextureUsed());
    // A command buffer at any event might reach the texture or its target slot: the pass is back, its
    // clear and composite with it, and the picture is still the same.
    RecordEvents(SceneCamera(), {kCameraEventBeforeGBuffer});
    const Counted withBuffer = countedFrame();
    EXPECT_TRUE(withBuffer.pixels == plain.pixels);
    EXPECT_EQ(withBuffer.clearsAndDraws, plain.clearsAndDraws + 2);
    EXPECT_TRUE(reflectionsTextureUsed());
}

// Objects the forward loop draws after the deferred path add their own depth-normals to the combined
// texture: a ground without a deferred pass reads back as in the forward texture, where the G-buffer
// alone would give the clear value.
TEST_F(DeferredShadingGLES, ForwardDrawnObjectsAddTheirDepthNormals)
{
    m_Graphics.m_DepthNormals.m_Shader.instanceID = Load("Internal-DepthNormalsTexture.shader")->GetInstanceID();
    Material* ground = AddScene();
    ground->SetShader(unlit);
    SceneCamera().m_DepthTextureMode = kDepthTextureModeDepthNormals;
    FrameWithPath(kRenderPathForward);
    const std::vector<Rgba> forward = ReleasedPixels("Camera DepthNormalsTexture");
    ASSERT_FALSE(forward.empty());
    RegisterCombineDepthNormals();
    FrameWithPath(kRenderPathDeferredShading);
    const std::vector<Rgba> deferred = ReleasedPixels("Camera DepthNormals");
    ASSERT_FALSE(deferred.empty());
    ExpectGroundMatches(forward, deferred, true);
}

// A camera asking for depth-normals gets them from the G-buffer, encoded as the forward texture encodes
// them, once the combining shader is registered; without it there is none.
TEST_F(DeferredShadingGLES, TheDepthNormalsComeFromTheGBuffer)
{
    m_Graphics.m_DepthNormals.m_Shader.instanceID = Load("Internal-DepthNormalsTexture.shader")->GetInstanceID();
    AddScene();
    SceneCamera().m_DepthTextureMode = kDepthTextureModeDepthNormals;
    FrameWithPath(kRenderPathForward);
    const std::vector<Rgba> forward = ReleasedPixels("Camera DepthNormalsTexture");
    ASSERT_FALSE(forward.empty());
    FrameWithPath(kRenderPathDeferredShading);
    EXPECT_TRUE(ReleasedPixels("Camera DepthNormals").empty());

    RegisterCombineDepthNormals();
    FrameWithPath(kRenderPathDeferredShading);
    const std::vector<Rgba> deferred = ReleasedPixels("Camera DepthNormals");
    ASSERT_FALSE(deferred.empty());
    ExpectGroundMatches(forward, deferred, false);
}

// A deferred shading shader of one pass is refused with its message, and the opaque objects are not
// drawn at all, neither deferred nor forward.
TEST_F(DeferredShadingGLES, AOnePassShaderLeavesTheOpaqueObjectsUndrawn)
{
    m_Graphics.m_Deferred.m_Shader.instanceID = Load("UnlitColor.shader")->GetInstanceID();
    AddScene();
    LogCapture log;
    const std::vector<Rgba> pixels = FrameWithPath(kRenderPathDeferredShading);
    EXPECT_TRUE(log.Contains("This custom render path shader needs to have at least 2 passes."));
    int drawn = 0;
    for (const Rgba& pixel : pixels)
        drawn += pixel.r != 0 || pixel.g != 0 || pixel.b != 0;
    EXPECT_EQ(drawn, 0);
}

// A G-buffer target the device cannot make is reported, and the camera draws forward instead. A device
// without image effects keeps the camera on the main target, so only the G-buffer is too large.
TEST_F(DeferredShadingGLES, ATargetThatCannotBeMadeDrawsTheCameraForward)
{
    AddScene();
    GraphicsCaps& caps = *GraphicsCapsInstance();
    const GraphicsCaps saved = caps;
    caps.npotRenderTextureLevel = 0;
    caps.maxRenderTextureSize = 64;
    const std::vector<Rgba> forward = FrameWithPath(kRenderPathForward);
    LogCapture log;
    const std::vector<Rgba> fallback = FrameWithPath(kRenderPathDeferredShading);
    caps.npotRenderTextureLevel = saved.npotRenderTextureLevel;
    caps.maxRenderTextureSize = saved.maxRenderTextureSize;
    EXPECT_TRUE(log.Contains("Deferred shading could not create its G-buffer targets; the camera renders forward."));
    EXPECT_LE(MeanAbsoluteDifference(forward, fallback), kTolerance);
    EXPECT_NE(At(fallback, kWidth / 2, 20), (Rgba{0, 0, 0, 255}));
}
// Cameras of the deferred lighting path: the scene's shader has PREPASSBASE and PREPASSFINAL passes besides
// the forward ones, and the legacy deferred shader draws the lights into the light buffer.
class DeferredLightingGLES : public DeferredShadingGLES
{
protected:
    void SetUp() override
    {
        DeferredShadingGLES::SetUp();
        lit = Load("PrePassLit.shader");
        m_Graphics.m_LegacyDeferred.m_Shader.instanceID = Load("Internal-PrePassLighting.shader")->GetInstanceID();
    }

    // Whether the pool got a texture of that name and size back.
    static bool Released(const char* name, int width, int height)
    {
        for (auto& entry : TemporaryRenderTexturePoolInstance()->GetReleased())
            if (RenderTexture* texture = entry.texture.Dereference())
                if (std::strcmp(texture->GetName(), name) == 0 && texture->GetWidth() == width &&
                    texture->GetHeight() == height)
                    return true;
        return false;
    }
};

// Without a visible light the final pass reads the 16 × 16 substitute, which holds no light: the picture is
// the forward one under ambient light alone.
TEST_F(DeferredLightingGLES, WithoutLightsTheFinalPassReadsTheSubstituteLightBuffer)
{
    EXPECT_TRUE(GraphicsCapsInstance()->hasDeferredLighting);
    AddScene();
    const std::vector<Rgba> forward = FrameWithPath(kRenderPathForward);
    const std::vector<Rgba> deferred = FrameWithPath(kRenderPathDeferredLighting);
    EXPECT_TRUE(Released("Fake Light Buffer", 16, 16));
    EXPECT_FALSE(Released("Light Buffer", kWidth, kHeight));
    EXPECT_LE(MeanAbsoluteDifference(forward, deferred), kTolerance);
    ExpectAmbientGround(deferred);
    EXPECT_TRUE(TemporaryRenderTexturePoolInstance()->GetLent().empty());
}

// An object whose shader has no PREPASSBASE pass writes no normals and is drawn by the forward loop alone,
// as a forward camera draws it.
TEST_F(DeferredLightingGLES, AnObjectWithoutABasePassIsDrawnForward)
{
    AddScene();
    SharedLightData& sun = NewLight();
    sun.m_Type = kLightDirectional;
    sun.m_Intensity = 0.6f;
    Place(sun, Vector3f(0.0f, 0.0f, 0.0f), ForwardOf(50.0f, -30.0f));
    for (Object* object : m_Objects)
        if (auto* material = dynamic_cast<Material*>(object))
            if (material->GetColorProperty(FastPropertyName::IdFromName("_Color")).b > 0.8f)
                material->SetShader(forwardLit);
    const std::vector<Rgba> forward = FrameWithPath(kRenderPathForward);
    const std::vector<Rgba> deferred = FrameWithPath(kRenderPathDeferredLighting);
    EXPECT_LE(MeanAbsoluteDifference(forward, deferred), kTolerance);
    const std::vector<Rgba> normals = ReleasedPixels("Deferred NormalsSpec");
    ASSERT_FALSE(normals.empty());
    // Behind the cube the ground's normal, facing up, is left.
    EXPECT_EQ(At(normals, kWidth / 2, 8), (Rgba{128, 255, 128, 0}));
    EXPECT_EQ(At(normals, kWidth / 2, kHeight / 2), (Rgba{128, 255, 128, 0})) << "the cube";
    const Rgba cube = At(deferred, kWidth / 2, kHeight / 2);
    EXPECT_EQ(cube, At(forward, kWidth / 2, kHeight / 2));
}

// One directional light, drawn into the light buffer and read back by the final pass, lights the scene as
// the forward path does.
TEST_F(DeferredLightingGLES, ADirectionalLightGivesTheForwardPicture)
{
    AddScene();
    const std::vector<Rgba> unlit = FrameWithPath(kRenderPathDeferredLighting);
    SharedLightData& sun = NewLight();
    sun.m_Type = kLightDirectional;
    sun.m_Intensity = 0.6f;
    Place(sun, Vector3f(0.0f, 0.0f, 0.0f), ForwardOf(50.0f, -30.0f));
    const std::vector<Rgba> forward = FrameWithPath(kRenderPathForward);
    const std::vector<Rgba> deferred = FrameWithPath(kRenderPathDeferredLighting);
    EXPECT_TRUE(Released("Light Buffer", kWidth, kHeight));
    EXPECT_LE(MeanAbsoluteDifference(forward, deferred), kTolerance);
    EXPECT_GT(MeanAbsoluteDifference(unlit, deferred), 10.0f * kTolerance);
    EXPECT_TRUE(TemporaryRenderTexturePoolInstance()->GetLent().empty());
}

// The lights of the deferred shading scene, volumes under the stencil and a shadowed sun, drawn into the
// light buffer, give the forward picture too.
TEST_F(DeferredLightingGLES, TheLitSceneGivesTheForwardPicture)
{
    AddScene();
    AddLights();
    const std::vector<Rgba> forward = FrameWithPath(kRenderPathForward);
    const std::vector<Rgba> deferred = FrameWithPath(kRenderPathDeferredLighting);
    EXPECT_TRUE(Released("Light Buffer", kWidth, kHeight));
    EXPECT_LE(MeanAbsoluteDifference(forward, deferred), kTolerance);
}

// A lit camera asking for depth-normals gets them from the normals the PREPASSBASE passes wrote, encoded
// as the forward texture encodes them.
TEST_F(DeferredLightingGLES, TheDepthNormalsComeFromTheNormalsTarget)
{
    m_Graphics.m_DepthNormals.m_Shader.instanceID = Load("Internal-DepthNormalsTexture.shader")->GetInstanceID();
    AddScene();
    SharedLightData& sun = NewLight();
    sun.m_Type = kLightDirectional;
    sun.m_Intensity = 0.6f;
    Place(sun, Vector3f(0.0f, 0.0f, 0.0f), ForwardOf(50.0f, -30.0f));
    SceneCamera().m_DepthTextureMode = kDepthTextureModeDepthNormals;
    FrameWithPath(kRenderPathForward);
    const std::vector<Rgba> forward = ReleasedPixels("Camera DepthNormalsTexture");
    ASSERT_FALSE(forward.empty());
    RegisterCombineDepthNormals();
    FrameWithPath(kRenderPathDeferredLighting);
    const std::vector<Rgba> legacy = ReleasedPixels("Camera DepthNormals");
    ASSERT_FALSE(legacy.empty());
    ExpectGroundMatches(forward, legacy, false);
}

// In HDR the lights add into a light buffer of the HDR format, read as it is.
TEST_F(DeferredLightingGLES, AnHDRCameraAddsItsLights)
{
    AddScene();
    AddLights();
    Camera& camera = SceneCamera();
    camera.m_HDR = true;
    const std::vector<Rgba> forward = FrameWithPath(kRenderPathForward);
    for (Object* object : m_Objects)
        if (auto* material = dynamic_cast<Material*>(object))
            material->SetFloatProperty(FastPropertyName::IdFromName("_EncodedLightBuffer"), 0.0f);
    const std::vector<Rgba> deferred = FrameWithPath(kRenderPathDeferredLighting);
    ASSERT_TRUE(camera.IsHDRActive());
    EXPECT_TRUE(Released("Light Buffer", kWidth, kHeight));
    EXPECT_LE(MeanAbsoluteDifference(forward, deferred), kTolerance);
}

// The copy of the depth the lights sample needs a depth texture; one the device cannot make is reported
// and the camera draws forward.
TEST_F(DeferredLightingGLES, ADepthCopyThatCannotBeMadeDrawsTheCameraForward)
{
    AddScene();
    SharedLightData& sun = NewLight();
    sun.m_Type = kLightDirectional;
    sun.m_Intensity = 0.6f;
    Place(sun, Vector3f(0.0f, 0.0f, 0.0f), ForwardOf(50.0f, -30.0f));
    const std::vector<Rgba> forward = FrameWithPath(kRenderPathForward);
    FrameWithPath(kRenderPathDeferredLighting);
    EXPECT_TRUE(Released("Deferred Depth", kWidth, kHeight));
    TemporaryRenderTexturePoolInstance()->Clear();
    GraphicsCaps& caps = *GraphicsCapsInstance();
    const bool depthFormat = caps.supportsRenderTextureFormat[1];
    caps.supportsRenderTextureFormat[1] = false;
    LogCapture log;
    const std::vector<Rgba> fallback = FrameWithPath(kRenderPathDeferredLighting);
    caps.supportsRenderTextureFormat[1] = depthFormat;
    EXPECT_TRUE(
        log.Contains("Deferred lighting could not create its \"Deferred Depth\" texture; the camera renders forward."));
    EXPECT_LE(MeanAbsoluteDifference(forward, fallback), kTolerance);
    EXPECT_FALSE(Released("Light Buffer", kWidth, kHeight));
    EXPECT_TRUE(TemporaryRenderTexturePoolInstance()->GetLent().empty());
}
// A light buffer the device cannot make is reported and the camera draws forward.
TEST_F(DeferredLightingGLES, ALightBufferThatCannotBeMadeDrawsTheCameraForward)
{
    AddScene();
    SharedLightData& sun = NewLight();
    sun.m_Type = kLightDirectional;
    sun.m_Intensity = 0.6f;
    Place(sun, Vector3f(0.0f, 0.0f, 0.0f), ForwardOf(50.0f, -30.0f));
    const std::vector<Rgba> forward = FrameWithPath(kRenderPathForward);
    Camera& camera = SceneCamera();
    for (CameraEvent event : {kCameraEventBeforeLighting, kCameraEventAfterLighting})
    {
        CommandStreamWriter commands;
        const size_t record = commands.Add(kRenderCommandIssuePluginEvent, 8, 16);
        commands.Set(record, 0, &ShrinkTargetsDuringLighting);
        commands.Set(record, 8, int32_t(event));
        RenderingCommandBuffer* buffer = RenderingCommandBuffer::Create("Shrink");
        commands.WriteInto(*buffer);
        camera.GetCommandBuffers().AddCommandBuffer(event, *buffer);
        m_Buffers.push_back(buffer);
    }
    LogCapture log;
    const std::vector<Rgba> fallback = FrameWithPath(kRenderPathDeferredLighting);
    EXPECT_TRUE(log.Contains("Deferred lighting could not create its light buffer; the camera renders forward."));
    EXPECT_FALSE(Released("Fake Light Buffer", 16, 16));
    EXPECT_LE(MeanAbsoluteDifference(forward, fallback), kTolerance);
    EXPECT_TRUE(TemporaryRenderTexturePoolInstance()->GetLent().empty());
}
} // namespace
} // namespace cameraglestest

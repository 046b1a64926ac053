#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ReflectionProbes/ReflectionProbeManager.h"
#include "Runtime/Camera/Rendering/CubemapFilters.h"
#include "Runtime/Camera/tests/gles/CameraGLESFixture.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Testing/LogCapture.h"

namespace cameraglestest
{
namespace
{
constexpr int kFaceSize = 16;

// The wall each cube face looks at: +X, -X, +Y, -Y, +Z, -Z.
const ColorRGBAf kWallColors[6] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}};
const ColorRGBAf kGrey(0.5f, 0.5f, 0.5f, 1.0f);

std::vector<RenderingPath> s_RenderedPaths;
void RecordRenderingPath(Camera& camera)
{
    s_RenderedPaths.push_back(camera.GetRenderingPath());
}

class CubemapRenderingGLES : public CameraGLESTest
{
protected:
    void SetUp() override
    {
        CameraGLESTest::SetUp();
        UseMainTargetAsBackBuffer();
        InstallBuiltinShaders({{"Internal-CubeCopy.shader", "Hidden/CubeCopy"},
                               {"Internal-CubeBlur.shader", "Hidden/CubeBlur"},
                               {"Internal-CubeBlend.shader", "Hidden/CubeBlend"}});
    }
    void TearDown() override
    {
        ClearCubemapFilterMaterials();
        RemoveBuiltinShaders();
        CameraGLESTest::TearDown();
    }

    // A perspective camera at the origin inside a closed box whose six walls are coloured by axis.
    Camera* CameraInColouredBox()
    {
        Camera* camera = NewCamera(0.0f, 2, ColorRGBAf(0, 0, 0, 1));
        camera->SetOrthographic(false);
        for (int axis = 0; axis < 3; ++axis)
            for (int side = 0; side < 2; ++side)
                AddWall(*NewMaterial(*unlit, kWallColors[axis * 2 + side]), axis, side == 0 ? 5.0f : -5.0f);
        return camera;
    }
    // A square of half-size 5 across the axis at the offset, with both windings.
    void AddWall(Material& material, int axis, float offset)
    {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        std::vector<glestest::Vertex> vertices;
        for (const auto& [a, b] : {std::pair{-5.0f, -5.0f}, {5.0f, -5.0f}, {5.0f, 5.0f}, {-5.0f, 5.0f}})
        {
            float p[3];
            p[axis] = offset;
            p[u] = a;
            p[v] = b;
            glestest::Vertex vertex = glestest::At(p[0], p[1]);
            vertex.z = p[2];
            vertices.push_back(vertex);
        }
        std::vector<uint16_t> indices = glestest::kClockwiseQuad;
        for (auto it = glestest::kClockwiseQuad.rbegin(); it != glestest::kClockwiseQuad.rend(); ++it)
            indices.push_back(*it);
        Vector3f center(0, 0, 0);
        Vector3f extent(5, 5, 5);
        (&center.x)[axis] = offset;
        (&extent.x)[axis] = 0.01f;
        AddMesh(material, vertices, indices, AABB(center, extent));
    }
    Cubemap* NewCubemap(int32_t format, const ColorRGBAf& fill)
    {
        auto* cube = static_cast<Cubemap*>(
            Object::Produce(Cubemap::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(cube);
        EXPECT_TRUE(cube->InitTexture(kFaceSize, kFaceSize, format, 0, 6, 1, nullptr));
        const std::vector<ColorRGBAf> colors(size_t(kFaceSize) * kFaceSize, fill);
        for (int face = 0; face < 6; ++face)
            cube->SetPixels(0, 0, kFaceSize, kFaceSize, int32_t(colors.size()), colors.data(), 0, face);
        cube->Apply(false, false);
        return cube;
    }
    static ColorRGBAf FaceCentre(Cubemap& cube, int face)
    {
        ColorRGBAf color;
        EXPECT_TRUE(cube.GetPixels(kFaceSize / 2, kFaceSize / 2, 1, 1, 0, &color, face));
        return color;
    }
    static void ExpectColor(const ColorRGBAf& actual, const ColorRGBAf& expected, const char* what, int face)
    {
        EXPECT_NEAR(actual.r, expected.r, 1.5f / 255.0f) << what << " face " << face;
        EXPECT_NEAR(actual.g, expected.g, 1.5f / 255.0f) << what << " face " << face;
        EXPECT_NEAR(actual.b, expected.b, 1.5f / 255.0f) << what << " face " << face;
    }

    RenderTexture* NewCubeTarget(int32_t size, bool mipMaps)
    {
        auto* texture = static_cast<RenderTexture*>(
            Object::Produce(RenderTexture::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(texture);
        texture->SetWidth(size);
        texture->SetHeight(size);
        texture->SetDepthFormat(0);
        texture->SetDimension(kTexDimCube);
        texture->SetUseMipMap(mipMaps);
        texture->SetGenerateMips(false);
        EXPECT_TRUE(texture->CreateIfNeeded());
        return texture;
    }
    // Every pixel of a level of a face of a cube render texture.
    static std::vector<Rgba> ReadFace(RenderTexture& texture, int32_t level, int32_t face)
    {
        RenderTexture::SetActiveTarget(&texture, level, face);
        const int32_t size = texture.GetWidth() >> level;
        std::vector<Rgba> pixels(size_t(size) * size);
        EXPECT_TRUE(GfxDeviceInstance()->ReadbackPixels(0, 0, size, size, reinterpret_cast<uint8_t*>(pixels.data())));
        RenderTexture::SetActiveTarget(nullptr);
        return pixels;
    }
    static int CountOff(const std::vector<Rgba>& pixels, const Rgba& expected)
    {
        int off = 0;
        for (const Rgba& pixel : pixels)
            if (std::abs(pixel.r - expected.r) > 1 || std::abs(pixel.g - expected.g) > 1 ||
                std::abs(pixel.b - expected.b) > 1)
                ++off;
        return off;
    }
};
} // namespace

TEST_F(CubemapRenderingGLES, EachFaceShowsTheWallOnItsAxisAndTheMaskLimitsTheFaces)
{
    Camera* camera = CameraInColouredBox();
    Cubemap* all = NewCubemap(kTexFormatRGBA32, kGrey);
    ASSERT_TRUE(camera->RenderToCubemap(all, 0x3F));
    for (int face = 0; face < 6; ++face)
        ExpectColor(FaceCentre(*all, face), kWallColors[face], "all faces", face);
    EXPECT_EQ(all->GetStoredColorSpace(), 1);

    Cubemap* plusX = NewCubemap(kTexFormatRGBA32, kGrey);
    ASSERT_TRUE(camera->RenderToCubemap(plusX, 0x01));
    ExpectColor(FaceCentre(*plusX, 0), kWallColors[0], "+X only", 0);
    for (int face = 1; face < 6; ++face)
        ExpectColor(FaceCentre(*plusX, face), kGrey, "+X only", face);
}

TEST_F(CubemapRenderingGLES, ACubeRenderTextureTakesEachFaceIntoItsOwnSlice)
{
    Camera* camera = CameraInColouredBox();
    RenderTexture* cube = NewCubeTarget(kFaceSize, false);
    ASSERT_TRUE(camera->RenderToCubemap(cube, 0x3F));
    for (int face = 0; face < 6; ++face)
    {
        const ColorRGBAf& c = kWallColors[face];
        const Rgba expected{uint8_t(c.r * 255), uint8_t(c.g * 255), uint8_t(c.b * 255), 255};
        const std::vector<Rgba> pixels = ReadFace(*cube, 0, face);
        EXPECT_EQ(pixels[size_t(kFaceSize / 2) * kFaceSize + kFaceSize / 2], expected) << "face " << face;
    }
}

TEST_F(CubemapRenderingGLES, TheCameraComesBackAsItWasAndADeferredCameraRendersItsFacesForward)
{
    Camera* camera = CameraInColouredBox();
    GraphicsCaps& caps = *GraphicsCapsInstance();
    const bool hadDeferred = caps.hasDeferredShading;
    caps.hasDeferredShading = true;
    camera->m_RenderingPath = kRenderPathDeferredShading;
    camera->SetFieldOfView(40.0f);
    const float aspect = camera->GetAspect();
    const uint32_t implicit = camera->GetImplicitBits();
    RenderSurfaceBase* const color = camera->GetTargetColorSurface(0);

    Cubemap* cube = NewCubemap(kTexFormatRGB24, kGrey);
    s_RenderedPaths.clear();
    EngineCallbacks::Get().cameraRenderStarting.Register(&RecordRenderingPath);
    const bool rendered = camera->RenderToCubemap(cube, 0x3F);
    EngineCallbacks::Get().cameraRenderStarting.Unregister(&RecordRenderingPath);
    caps.hasDeferredShading = hadDeferred;
    ASSERT_TRUE(rendered);
    EXPECT_EQ(s_RenderedPaths, std::vector<RenderingPath>(6, kRenderPathForward));
    for (int face = 0; face < 6; ++face)
        ExpectColor(FaceCentre(*cube, face), kWallColors[face], "deferred camera", face);
    EXPECT_EQ(camera->m_RenderingPath, kRenderPathDeferredShading);
    EXPECT_EQ(camera->GetFieldOfView(), 40.0f);
    EXPECT_EQ(camera->GetAspect(), aspect);
    EXPECT_EQ(camera->GetImplicitBits(), implicit);
    EXPECT_EQ(camera->GetTargetColorSurface(0), color);
    EXPECT_EQ(camera->GetTargetTexture(), nullptr);
    EXPECT_FALSE(dynamic_cast<GfxDeviceBase&>(*GfxDeviceInstance()).IsInvertedCulling());
}

TEST_F(CubemapRenderingGLES, TargetsThatCannotTakeTheFacesAreRefusedUntouched)
{
    Camera* camera = CameraInColouredBox();
    Cubemap* rgb565 = NewCubemap(kTexFormatRGB565, kGrey);
    Cubemap* unreadable = NewCubemap(kTexFormatRGBA32, kGrey);
    unreadable->SetIsReadable(false);
    std::vector<ColorRGBAf> before;
    for (int face = 0; face < 6; ++face)
        before.push_back(FaceCentre(*rgb565, face));
    auto* flat = static_cast<RenderTexture*>(
        Object::Produce(RenderTexture::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    m_Objects.push_back(flat);
    struct Case
    {
        Texture* target;
        const char* message;
    };
    for (const Case& c : {Case{rgb565, "Unsupported cubemap format - needs to be RGBA32, ARGB32 or RGB24"},
                          Case{unreadable, "Unable to render to cubemap, make sure it's marked as'Readable'"},
                          Case{flat, "Render texture must be a cubemap"},
                          Case{nullptr, "A valid Cubemap texture or render texture must be provided"}})
    {
        LogCapture log;
        EXPECT_FALSE(camera->RenderToCubemap(c.target, 0x3F)) << c.message;
        EXPECT_EQ(log.Count(c.message), 1) << c.message;
    }
    for (int face = 0; face < 6; ++face)
        ExpectColor(FaceCentre(*rgb565, face), before[size_t(face)], "refused", face);
}

TEST_F(CubemapRenderingGLES, BlendingTwoConstantCubesReadsBackTheirMixOnEveryFace)
{
    Cubemap* a = NewCubemap(kTexFormatRGBA32, ColorRGBAf(200 / 255.0f, 0, 40 / 255.0f, 1));
    Cubemap* b = NewCubemap(kTexFormatRGBA32, ColorRGBAf(0, 100 / 255.0f, 240 / 255.0f, 1));
    auto* destination = static_cast<RenderTexture*>(
        Object::Produce(RenderTexture::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    m_Objects.push_back(destination);
    destination->SetWidth(8);
    destination->SetHeight(8);
    destination->SetDepthFormat(0);
    destination->SetDimension(kTexDimCube);
    ASSERT_TRUE(destination->CreateIfNeeded());

    ASSERT_TRUE(CubeBlend(a, b, destination, 0.25f));
    // 0.75 of A and 0.25 of B.
    const Rgba expected{150, 25, 90, 255};
    GfxDevice& device = *GfxDeviceInstance();
    for (int face = 0; face < 6; ++face)
    {
        RenderTexture::SetActiveTarget(destination, 0, face);
        std::vector<Rgba> pixels(64);
        ASSERT_TRUE(device.ReadbackPixels(0, 0, 8, 8, reinterpret_cast<uint8_t*>(pixels.data())));
        for (const Rgba& pixel : pixels)
        {
            EXPECT_NEAR(pixel.r, expected.r, 1) << "face " << face;
            EXPECT_NEAR(pixel.g, expected.g, 1) << "face " << face;
            EXPECT_NEAR(pixel.b, expected.b, 1) << "face " << face;
        }
    }
    RenderTexture::SetActiveTarget(nullptr);

    ClearCubemapFilterMaterials();
    SetGameManagerByIndex(kScriptMapperManager, nullptr);
    EXPECT_FALSE(CubeBlend(a, b, destination, 0.5f)) << "without the blend shader";
    SetGameManagerByIndex(kScriptMapperManager, m_Mapper);
}
TEST_F(CubemapRenderingGLES, TheBlurChainWritesEveryLevelOfBothCubesAndFinishesWithTheLastFace)
{
    // A constant cube stays constant however it is blurred: a level the chain left out stays black.
    Cubemap* constant = NewCubemap(kTexFormatRGBA32, ColorRGBAf(60 / 255.0f, 120 / 255.0f, 180 / 255.0f, 1));
    RenderTexture* a = NewCubeTarget(kFaceSize, true);
    RenderTexture* b = NewCubeTarget(kFaceSize, true);
    ASSERT_TRUE(a->HasMipMap());
    ASSERT_TRUE(CubeBlend(constant, constant, a, 0.0f));
    const float black[4] = {0, 0, 0, 1};
    for (int32_t level = 0; (kFaceSize >> level) >= 1; ++level)
        for (int face = 0; face < 6; ++face)
        {
            if (level > 0)
            {
                RenderTexture::SetActiveTarget(a, level, face);
                GfxDeviceInstance()->ClearTarget(kClearColor, black, 1.0f, 0);
            }
            RenderTexture::SetActiveTarget(b, level, face);
            GfxDeviceInstance()->ClearTarget(kClearColor, black, 1.0f, 0);
        }
    RenderTexture::SetActiveTarget(nullptr);

    EXPECT_EQ(CubeCopyBlur(a, b, 0, 0x3F, 1, 7, true), 1);
    const Rgba expected{60, 120, 180, 255};
    for (int32_t level = 0; (kFaceSize >> level) >= 1; ++level)
        for (int face = 0; face < 6; ++face)
        {
            EXPECT_EQ(CountOff(ReadFace(*a, level, face), expected), 0) << "A level " << level << " face " << face;
            EXPECT_EQ(CountOff(ReadFace(*b, level, face), expected), 0) << "B level " << level << " face " << face;
        }
    EXPECT_EQ(CubeCopyBlur(a, b, 0, 0x1F, 1, 7, true), 0) << "without face 5 the chain is not done";
    EXPECT_EQ(CubeCopyBlur(nullptr, b, 0, 0x3F, 1, 7, true), -1);
}
namespace
{
// A realtime probe in the coloured box, with the quality level allowing realtime probes.
class ReflectionProbesGLES : public CubemapRenderingGLES
{
protected:
    void SetUp() override
    {
        CubemapRenderingGLES::SetUp();
        m_Quality = static_cast<QualitySettings*>(
            Object::Produce(QualitySettings::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        m_Quality->ResetToDefaults();
        SetGameManagerByIndex(kQualitySettingsManager, m_Quality);
    }
    void TearDown() override
    {
        SetGameManagerByIndex(kQualitySettingsManager, nullptr);
        Object::DestroyAndFree(m_Quality);
        CubemapRenderingGLES::TearDown();
    }

    QualitySettings* m_Quality = nullptr;
};
} // namespace

TEST_F(ReflectionProbesGLES, ARealtimeProbeRendersTheRoomAroundItIntoItsOwnTexture)
{
    CameraInColouredBox();
    ASSERT_TRUE(m_Quality->GetCurrent().realtimeReflectionProbes);
    ReflectionProbeManager manager;
    ReflectionProbe probe;
    probe.mode = kReflectionProbeModeRealtime;
    probe.refreshMode = kReflectionProbeRefreshByRequest;
    probe.resolution = kFaceSize;
    probe.hdr = false;
    probe.clearFlags = 2;
    probe.backgroundColor = ColorRGBAf(0, 0, 0, 1);
    probe.name = "Room";
    manager.AddProbe(probe);

    manager.RequestUpdate(probe, kReflectionProbeNoTimeSlicing, 0, false);
    manager.ProcessCommands();
    ASSERT_TRUE(probe.targetValid);
    ASSERT_NE(probe.realtimeTexture, nullptr);
    EXPECT_EQ(ReflectionProbeTexture(probe), probe.realtimeTexture);
    ASSERT_EQ(manager.GetFrameData().cubeInfos.size(), 1u);
    EXPECT_EQ(manager.GetFrameData().cubeInfos[0].texture, probe.realtimeTexture->GetDeviceTextureId());
    for (int face = 0; face < 6; ++face)
    {
        const ColorRGBAf& c = kWallColors[face];
        const Rgba expected{uint8_t(c.r * 255), uint8_t(c.g * 255), uint8_t(c.b * 255), 255};
        const std::vector<Rgba> pixels = ReadFace(*probe.realtimeTexture, 0, face);
        EXPECT_EQ(pixels[size_t(kFaceSize / 2) * kFaceSize + kFaceSize / 2], expected) << "face " << face;
    }
    Camera* probeCamera = manager.GetProbeCamera();
    ASSERT_NE(probeCamera, nullptr);
    EXPECT_FALSE(probeCamera->GetEnabled());
    EXPECT_STREQ(probeCamera->GetGameObject().GetName(), "Reflection Probes Camera");
    EXPECT_EQ(ReflectionProbeManager::GetProbeRenderCount(), 0);
    manager.RemoveProbe(probe);
}
TEST_F(ReflectionProbesGLES, WithThreeBouncesAnUnslicedProbeIsRenderedThreeTimesInOneFrame)
{
    CameraInColouredBox();
    RenderSettings settings(kMemBaseObject, kCreateObjectDefault);
    settings.m_ReflectionBounces = 3;
    SetGameManagerByIndex(kRenderSettingsManager, &settings);
    ReflectionProbeManager manager;
    ReflectionProbe probe;
    probe.mode = kReflectionProbeModeRealtime;
    probe.resolution = kFaceSize;
    probe.hdr = false;
    manager.AddProbe(probe);

    manager.RequestUpdate(probe, kReflectionProbeNoTimeSlicing, 0, false);
    s_RenderedPaths.clear();
    EngineCallbacks::Get().cameraRenderStarting.Register(&RecordRenderingPath);
    manager.ProcessCommands();
    EngineCallbacks::Get().cameraRenderStarting.Unregister(&RecordRenderingPath);
    SetGameManagerByIndex(kRenderSettingsManager, nullptr);
    EXPECT_EQ(s_RenderedPaths.size(), 18u) << "six faces, three times";
    EXPECT_TRUE(probe.targetValid);
    manager.RemoveProbe(probe);
}
} // namespace cameraglestest

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Platform/Enlighten/GeoRGBXTexture.h"
#include "Platform/Enlighten/SolutionSpace.h"
#include "Platform/Enlighten/tests/support/MemoryGeoStream.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Rendering/RenderSettingsRendering.h"
#include "Runtime/Core/Logging/ConsoleOutput.h"
#include "Runtime/Core/Math/ColorConversion.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GI/Enlighten/GIFileNames.h"
#include "Runtime/GI/Enlighten/HLRTManager.h"
#include "Runtime/GI/Enlighten/tests/GIBlobFixture.h"
#include "Runtime/GI/EnlightenRuntimeManager.h"
#include "Runtime/GI/GIAlbedoCapture.h"
#include "Runtime/GI/GIEnvironmentCube.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"
#include "Runtime/Graphics/Renderer/MeshRenderer.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/ImageView.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/tests/support/ShaderAssetFile.h"
#include "Runtime/Transform/Transform.h"

namespace
{
template <class T> T* Produce()
{
    return static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
}

Object* FindNoBuiltin(const ClassTypeRecord&, const char*)
{
    return nullptr;
}

using Texel = std::vector<uint8_t>;

// A mesh renderer of a quad over the unit square with one material of a shader whose meta pass writes
// its colour, (200, 100, 50, 255) in bytes, drawn on the OpenGL ES device.
class MetaQuadScene
{
public:
    MetaQuadScene()
    {
        glestest::EnsureGLESDevice();
        glestest::DrawIntoMainTarget();
        if (FileSystemRootInstance() == nullptr)
            CreateFileSystemRoot();
        if (TemporaryRenderTexturePoolInstance() == nullptr)
            CreateTemporaryRenderTexturePool();
        GlobalShaderState::Create();
        Shader::SetBuiltinAssetLookup(&FindNoBuiltin);
        m_Shader = ReadShaderAssetFile(std::string(TESSALY_SHADER_ASSETS_DIR) + "/MetaColor.shader");
        EXPECT_TRUE(m_Shader->IsSupported());
        m_Material = Material::CreateFromShader(*m_Shader, 0);
        SetColour(200, 100, 50);

        m_Mesh = Produce<Mesh>();
        const Vector3f corners[] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
        EXPECT_TRUE(m_Mesh->SetVertices(corners, 4));
        // Both windings, so that it draws whatever the pass culls.
        const int32_t indices[] = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
        EXPECT_TRUE(m_Mesh->SetIndices(indices, 12, 0, kPrimitiveTriangles, 0));

        m_GameObject = Produce<GameObject>();
        m_GameObject->ResetToDefaults();
        Transform* transform = Produce<Transform>();
        transform->ResetToDefaults();
        m_GameObject->AttachComponent(*transform);
        m_Renderer = Produce<MeshRenderer>();
        m_GameObject->AttachComponent(*m_Renderer);
        m_GameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        m_GameObject->Activate();
        m_Renderer->SetSharedMesh(m_Mesh->GetInstanceID());
        m_Renderer->SetMaterialCount(1);
        m_Renderer->SetMaterialID(m_Material->GetInstanceID(), 0);
        m_Records.push_back({m_Renderer->GetInstanceID(), {1, 1, 0, 0}, {1, 1, 0, 0}});
    }
    ~MetaQuadScene()
    {
        m_GameObject->MarkBeingDestroyed();
        while (m_GameObject->GetComponentCount() != 0)
        {
            Tessaly::Component* component = &m_GameObject->GetComponentAtIndex(0);
            m_GameObject->RemoveComponentAtIndex(0);
            Object::DestroyAndFree(component);
        }
        Object::DestroyAndFree(m_GameObject);
        Object::DestroyAndFree(m_Mesh);
        Object::DestroyAndFree(m_Material);
        Object::DestroyAndFree(m_Shader);
        TemporaryRenderTexturePoolInstance()->Clear();
        Shader::DeleteDefaultRuntimeShader();
        Shader::SetBuiltinAssetLookup(nullptr);
        GlobalShaderState::Destroy();
        GfxDeviceInstance()->ResetCachedState();
    }
    MetaQuadScene(const MetaQuadScene&) = delete;
    MetaQuadScene& operator=(const MetaQuadScene&) = delete;

    void SetColour(int r, int g, int b)
    {
        m_Material->SetColorProperty(FastPropertyName::IdFromName("_Color"),
                                     ColorRGBAf(float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, 1.0f));
    }

    Shader* m_Shader = nullptr;
    Material* m_Material = nullptr;
    Mesh* m_Mesh = nullptr;
    GameObject* m_GameObject = nullptr;
    MeshRenderer* m_Renderer = nullptr;
    std::vector<GIMetaPassRenderer> m_Records;
};

class GICaptureGLES : public testing::Test
{
protected:
    GICaptureRequest Request(int32_t size, uint32_t flags, int32_t postProcess) const
    {
        GICaptureRequest request;
        request.m_Width = request.m_Height = size;
        request.m_Renderers = m_Scene.m_Records;
        request.m_PassFlags = flags;
        request.m_Halvings = 1;
        request.m_Dilations = 1;
        request.m_PostProcess = postProcess;
        return request;
    }

    static Texel At(const std::vector<uint8_t>& pixels, size_t index)
    {
        return Texel(pixels.begin() + std::ptrdiff_t(index * 4), pixels.begin() + std::ptrdiff_t(index * 4 + 4));
    }

    MetaQuadScene m_Scene;
};

// The meta pass's colour is read back in R, G, B, A order at the capture's own size without
// post-processing and halved with it; the device is left as it was.
TEST_F(GICaptureGLES, TheMetaPassIsReadBackAsRGBAAndTheDeviceIsLeftAsItWas)
{
    GfxDevice& device = *GfxDeviceInstance();
    Matrix4x4f projection;
    projection.MakeOrthographic(0, 80, 0, 120, -5, 5);
    device.RecordProjectionMatrix(projection);
    Matrix4x4f view = Matrix4x4f::identity;
    view.m_Data[12] = 3.0f;
    device.RecordViewMatrix(view);
    device.SetSRGBWrite(false);
    device.SetWireframe(false);

    std::vector<uint8_t> raw(8 * 8 * 4, 0xEE);
    ASSERT_TRUE(RenderAlbedo(Request(8, kGIMetaPassWantAlbedo, 0), raw.data()));
    for (size_t i = 0; i < 64; ++i)
        ASSERT_EQ(At(raw, i), (Texel{200, 100, 50, 255})) << i;
    std::vector<uint8_t> halved(4 * 4 * 4, 0xEE);
    ASSERT_TRUE(RenderAlbedo(Request(8, kGIMetaPassWantAlbedo, 1), halved.data()));
    EXPECT_EQ(At(halved, 0), (Texel{200, 100, 50, 255}));
    EXPECT_EQ(At(halved, 15), (Texel{200, 100, 50, 255}));

    EXPECT_EQ(device.GetProjectionMatrix().m_Data[0], projection.m_Data[0]);
    EXPECT_EQ(device.GetProjectionMatrix().m_Data[5], projection.m_Data[5]);
    EXPECT_EQ(device.GetViewMatrix().m_Data[12], 3.0f);
    EXPECT_EQ(device.GetWorldMatrix().m_Data[0], 1.0f);
    EXPECT_FALSE(device.GetSRGBWrite());
    EXPECT_FALSE(device.GetWireframe());
    EXPECT_EQ(RenderTexture::GetActiveTarget(), nullptr) << "the back buffer";
    EXPECT_EQ(TemporaryRenderTexturePoolInstance()->GetLent().size(), 0u) << "the target went back to the pool";
}

// An emission pass draws only the materials whose emission the flags ask for: realtime emission with
// flags 2, nothing of a material whose emission is marked black.
TEST_F(GICaptureGLES, AnEmissionPassSkipsMaterialsWhoseEmissionIsNotAskedFor)
{
    const struct
    {
        uint32_t lightmapFlags, passFlags;
        Texel expected;
    } cases[] = {
        {1, kGIMetaPassRealtimeEmission, {200, 100, 50, 255}},
        {4, kGIMetaPassRealtimeEmission, {0, 0, 0, 0}},
        {2, kGIMetaPassRealtimeEmission, {0, 0, 0, 0}},
        {2, kGIMetaPassRealtimeEmission | kGIMetaPassBakedEmission, {200, 100, 50, 255}},
    };
    for (const auto& c : cases)
    {
        m_Scene.m_Material->SetLightmapFlags(c.lightmapFlags);
        std::vector<uint8_t> pixels(4 * 4 * 4, 0xEE);
        ASSERT_TRUE(RenderEmission(Request(4, c.passFlags, 0), pixels.data()));
        EXPECT_EQ(At(pixels, 5), c.expected) << c.lightmapFlags << " " << c.passFlags;
    }
}

// Each renderer is placed by its record's realtime lightmap scale-offset: (0.5, 0.5, 0.5, 0) puts a
// quad whose second lightmap coordinates span the unit square into the lower right quarter.
TEST_F(GICaptureGLES, TheRecordsScaleOffsetPlacesTheRendererInTheCapture)
{
    Shader* placement = ReadShaderAssetFile(std::string(TESSALY_SHADER_ASSETS_DIR) + "/MetaPlacement.shader");
    ASSERT_TRUE(placement->IsSupported());
    Material* material = Material::CreateFromShader(*placement, 0);
    material->SetColorProperty(FastPropertyName::IdFromName("_Color"),
                               ColorRGBAf(200.0f / 255.0f, 100.0f / 255.0f, 50.0f / 255.0f, 1.0f));
    m_Scene.m_Renderer->SetMaterialID(material->GetInstanceID(), 0);
    const float uvs[] = {0, 0, 0, 1, 1, 1, 1, 0};
    ASSERT_TRUE(m_Scene.m_Mesh->SetUVs(2, uvs, 2, 4));
    m_Scene.m_Records[0] = {m_Scene.m_Renderer->GetInstanceID(), {0.5f, 0.5f, 0.5f, 0.0f}, {1, 1, 0, 0}};
    std::vector<uint8_t> pixels(8 * 8 * 4, 0xEE);
    ASSERT_TRUE(RenderAlbedo(Request(8, kGIMetaPassWantAlbedo, 0), pixels.data()));
    // The quarter's inside and everything away from it; its edge texels may take the wireframe's lines.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            const bool inside = x >= 5 && x < 7 && y >= 1 && y < 3;
            const bool outside = x < 3 || y >= 5;
            if (inside || outside)
            {
                EXPECT_EQ(At(pixels, size_t(y * 8 + x)), (inside ? Texel{200, 100, 50, 255} : Texel{0, 0, 0, 0}))
                    << "texel (" << x << ", " << y << ")";
            }
        }
    m_Scene.m_Renderer->SetMaterialID(m_Scene.m_Material->GetInstanceID(), 0);
    Object::DestroyAndFree(material);
    Object::DestroyAndFree(placement);
}

// A material without a meta pass, with no "Standard" material to fall back on, draws nothing and says so
// on the console, with its name and its object's.
TEST_F(GICaptureGLES, AMaterialWithoutAMetaPassOrDefaultIsSkippedWithAConsoleLine)
{
    Shader* plain = ReadShaderAssetFile(std::string(TESSALY_SHADER_ASSETS_DIR) + "/UnlitColor.shader");
    Material* material = Material::CreateFromShader(*plain, 0);
    material->SetName("Plain");
    m_Scene.m_GameObject->SetName("Quad");
    m_Scene.m_Renderer->SetMaterialID(material->GetInstanceID(), 0);
    FILE* console = std::tmpfile();
    SetConsoleOutputStream(console);
    std::vector<uint8_t> pixels(4 * 4 * 4, 0xEE);
    const bool rendered = RenderAlbedo(Request(4, kGIMetaPassWantAlbedo, 0), pixels.data());
    SetConsoleOutputStream(nullptr);
    std::rewind(console);
    std::string text(4096, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), console));
    std::fclose(console);
    ASSERT_TRUE(rendered);
    EXPECT_NE(text.find("GI: material 'Plain' does not have Meta pass, and could not find default material. Object "
                        "'Quad' will not be affecting GI.\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(At(pixels, 5), (Texel{0, 0, 0, 0})) << "nothing drawn";
    m_Scene.m_Renderer->SetMaterialID(m_Scene.m_Material->GetInstanceID(), 0);
    Object::DestroyAndFree(material);
    Object::DestroyAndFree(plain);
}

// A skybox of six flat-coloured passes (pass f on the cube's face f: +Z red, -Z green, +X blue, -X
// yellow, +Y magenta, -Y cyan) gives each face of the environment its colour, scaled by the ambient
// intensity in gamma space and converted to linear; the device's culling and matrices are as before.
TEST_F(GICaptureGLES, ASkyboxGivesEachEnvironmentFaceItsPassColour)
{
    Shader* shader = ReadShaderAssetFile(std::string(TESSALY_SHADER_ASSETS_DIR) + "/SkyboxSixFaces.shader");
    ASSERT_TRUE(shader->IsSupported());
    Material* skybox = Material::CreateFromShader(*shader, 0);
    RenderSettings settings{kMemBaseObject, kCreateObjectDefault};
    settings.m_AmbientMode = kAmbientModeSkybox;
    settings.m_AmbientIntensity = 0.5f;
    settings.m_SkyboxMaterial.instanceID = skybox->GetInstanceID();
    GfxDevice& device = *GfxDeviceInstance();
    Matrix4x4f view = Matrix4x4f::identity;
    view.m_Data[13] = 2.0f;
    device.RecordViewMatrix(view);

    const int n = 4;
    std::vector<float> cube(EnvironmentCubeFloats(n), -1.0f);
    ASSERT_TRUE(RenderEnvironmentCube(settings, n, cube.data()));
    const float half = GammaToLinearSpace(0.5f);
    const float expected[kEnvironmentFaceCount][3] = {{0, 0, half},    {half, half, 0}, {half, 0, half},
                                                      {0, half, half}, {half, 0, 0},    {0, half, 0}};
    for (int face = 0; face < kEnvironmentFaceCount; ++face)
    {
        for (int texel = 0; texel < n * n; ++texel)
        {
            const float* value = &cube[(size_t(face) * n * n + size_t(texel)) * 4];
            for (int c = 0; c < 3; ++c)
                ASSERT_NEAR(value[c], expected[face][c], 1e-6f) << "face " << face << " texel " << texel;
            ASSERT_EQ(value[3], 1.0f);
        }
    }
    EXPECT_EQ(device.GetViewMatrix().m_Data[13], 2.0f);
    EXPECT_EQ(RenderTexture::GetActiveTarget(), nullptr);
    Object::DestroyAndFree(skybox);
    Object::DestroyAndFree(shader);
}

// System A of one upward input point in a 1 x 1 output at (0, 0) of an atlas of 16, drawn by the scene's
// renderer, under a white light straight down and a black sky: its output is the light plus one bounce of
// it off the captured albedo (bounce scale 1), 1 + albedo per channel.
class GIAlbedoSolveGLES : public gitest::GIBlobFixture
{
protected:
    GIAlbedoSolveGLES()
    {
        m_Hash.bytes[0] = 0xa0;
        m_Guid.bytes[0] = 0xa0;
        m_Guid.bytes[15] = 1;
        m_MaterialGuid.bytes[0] = 0x4d;
        WriteSystem();
        m_Settings = Produce<LightmapSettings>();
        m_Settings->ResetToDefaults();
        SetGameManagerByIndex(kLightmapSettingsManager, m_Settings);
        EnlightenSceneMapping& mapping = m_Settings->GetSceneMapping();
        EnlightenSystemInformation system;
        system.inputSystemHash = m_Guid;
        system.radiositySystemHash = m_Hash;
        system.rendererSize = 1;
        mapping.m_Systems.push_back(system);
        EnlightenSystemAtlasInformation atlas;
        atlas.atlasSize = 16;
        atlas.atlasHash.bytes[0] = 1;
        mapping.m_SystemAtlases.push_back(atlas);
        EnlightenRendererInformation renderer;
        renderer.instanceID = m_Scene.m_Renderer->GetInstanceID();
        renderer.systemId = 0;
        renderer.instanceHash = m_MaterialGuid;
        mapping.m_Renderers.push_back(renderer);
        mapping.RebuildRendererIndex();
    }
    ~GIAlbedoSolveGLES() override
    {
        SetGameManagerByIndex(kLightmapSettingsManager, nullptr);
        Object::DestroyAndFree(m_Settings);
    }

    void WriteSystem()
    {
        const auto name = [&](const char* extension) { return std::string(GetGIFileName(m_Hash, extension).c_str()); };
        Enlighten::InputWorkspace* workspace = Enlighten::InputWorkspace::Create();
        const float upward[6] = {0, 0, 0, 0, 1, 0};
        EXPECT_TRUE(workspace->SetBlock(0, 0, 0, upward, sizeof(upward)));
        WriteBlob(name("iws.neo"), gitest::KitBlobBytes(*workspace));
        workspace->Release();
        const int32_t one = 1, zero = 0;
        WriteBlob(name("vis"), std::string(reinterpret_cast<const char*>(&one), 4) + "v");
        Enlighten::RadSystemCore* core = Enlighten::RadSystemCore::Create();
        std::memcpy(core->m_Header, m_Guid.bytes, 16);
        Enlighten::SetOutputSize(*core, 1, 1);
        WriteBlob(name("rsc.neo"), gitest::KitBlobBytes(*core));
        core->Release();
        Enlighten::ClusterAlbedoWorkspaceMaterialData* materials =
            Enlighten::ClusterAlbedoWorkspaceMaterialData::Create();
        EXPECT_TRUE(materials->SetBlock(0, 0, 0, m_MaterialGuid.bytes, 16));
        WriteBlob(name("caw"), gitest::KitBlobBytes(*materials));
        materials->Release();
        Geo::GeoRGBXTexture* texture = Geo::GeoRGBXTexture::Create();
        EXPECT_TRUE(texture->Resize(1, 1));
        MemoryGeoStream saved;
        EXPECT_TRUE(texture->Save(saved));
        texture->Release();
        WriteBlob(name("rgb"), saved.Bytes());
        WriteBlob(name("ecm"), std::string(reinterpret_cast<const char*>(&zero), 4) +
                                   std::string(reinterpret_cast<const char*>(&zero), 4));
    }

    // Two frames: the first captures, issues and solves, the second uploads.
    Texel SolvedTexel(EnlightenRuntimeManager& manager)
    {
        manager.Update();
        manager.GetUpdateManager()->FlushCommands();
        manager.Update();
        manager.GetUpdateManager()->FlushCommands();
        Hash128 atlas;
        atlas.bytes[0] = 1;
        const GIAtlasTextureRecord* record = manager.GetAtlasTextures().Find(atlas);
        Texture2D* texture = record != nullptr ? PPtr<Texture2D>(record->m_TextureIDs[0]).Dereference() : nullptr;
        ImageView pixels;
        if (texture == nullptr || !texture->GetImageView(pixels, 0, 0))
            return {};
        return Texel(pixels.Row(0), pixels.Row(0) + 4);
    }

    static Texel Encoded(float r, float g, float b)
    {
        uint8_t texel[4];
        Enlighten::EncodeRGBM({r, g, b}, texel);
        return Texel(texel, texel + 4);
    }

    MetaQuadScene m_Scene;
    LightmapSettings* m_Settings = nullptr;
    Hash128 m_Guid, m_MaterialGuid;
};

// The albedo the meta pass draws reaches the solver's bounce, and a renderer's new albedo moves the
// uploaded texel by what the model gives.
TEST_F(GIAlbedoSolveGLES, TheCapturedAlbedoLightsTheOutputThroughTheBounce)
{
    EnlightenRuntimeManager manager(1);
    manager.LoadGIData(m_GIFolder);
    HLRTManager* solver = manager.GetUpdateManager();
    ASSERT_NE(solver, nullptr);
    Enlighten::LightRecord sun;
    sun.m_Kind = Enlighten::kDirectionalLight;
    sun.m_Colour[0] = sun.m_Colour[1] = sun.m_Colour[2] = 1.0f;
    sun.m_Direction[1] = -1.0f;
    sun.m_DirectionalMarker = -1;
    sun.m_Guid = Geo::GeoGuid{42, 42};
    solver->EnqueueUpdateLight(sun);
    manager.SetForceRealtime(true);

    EXPECT_EQ(SolvedTexel(manager), Encoded(1.0f + 200.0f / 255.0f, 1.0f + 100.0f / 255.0f, 1.0f + 50.0f / 255.0f));
    EXPECT_GE(manager.GetAlbedoIssueCount(), 1);

    m_Scene.SetColour(0, 255, 0);
    ASSERT_TRUE(manager.RequestRendererAlbedoUpdate(m_Scene.m_Renderer->GetInstanceID()));
    EXPECT_EQ(SolvedTexel(manager), Encoded(1.0f, 2.0f, 1.0f));
}
} // namespace

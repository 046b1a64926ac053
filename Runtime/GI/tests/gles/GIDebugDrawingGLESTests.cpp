#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GI/GIDebugDrawing.h"
#include "Runtime/GI/GITexture.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"
#include "Runtime/Graphics/Renderer/MeshRenderer.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/ImageView.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/tests/support/ShaderAssetFile.h"
#include "Runtime/Transform/Transform.h"

namespace
{
// The main target's size.
class TargetScreen : public ScreenManager
{
public:
    int GetWidth() const override { return 80; }
    int GetHeight() const override { return 120; }
};

Object* FindNoBuiltin(const ClassTypeRecord&, const char*)
{
    return nullptr;
}

using Rgba = std::vector<uint8_t>;

// The debug shaders found by name, as the player's shader registry finds them, on an 80 x 120 screen.
class GIDebugDrawingGLES : public testing::Test
{
protected:
    void SetUp() override
    {
        glestest::EnsureGLESDevice();
        if (FileSystemRootInstance() == nullptr)
            CreateFileSystemRoot();
        GlobalShaderState::Create();
        Shader::SetBuiltinAssetLookup(&FindNoBuiltin);
        m_OwnScreen = ScreenManagerInstancePtr() == nullptr;
        if (m_OwnScreen)
            InitScreenManager(new TargetScreen());
        m_Mapper = static_cast<ScriptMapper*>(
            Object::Produce(ScriptMapper::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        std::vector<NameToObjectMap::StoredPair> shaders;
        for (const auto& [file, name] : {std::pair<const char*, const char*>{"Unlit-Color", "Unlit/Color"},
                                         {"GIDebug-TextureUV", "Hidden/GIDebug/TextureUV"},
                                         {"GIDebug-UV1sAsPositions", "Hidden/GIDebug/UV1sAsPositions"}})
        {
            m_Shaders.push_back(ReadShaderAssetFile(std::string(TESSALY_SHADER_ASSETS_DIR) + "/" + file + ".shader"));
            shaders.emplace_back(PPtr<Shader>(m_Shaders.back()), EngineString(name));
        }
        const_cast<NameToObjectMap&>(m_Mapper->GetShaders()).Assign(shaders);
        SetGameManagerByIndex(kScriptMapperManager, m_Mapper);
    }
    void TearDown() override
    {
        SetGameManagerByIndex(kScriptMapperManager, nullptr);
        Object::DestroyAndFree(m_Mapper);
        for (Shader* shader : m_Shaders)
            Object::DestroyAndFree(shader);
        if (m_OwnScreen)
            ReleaseScreenManager();
        Shader::DeleteDefaultRuntimeShader();
        Shader::SetBuiltinAssetLookup(nullptr);
        GlobalShaderState::Destroy();
        GfxDeviceInstance()->ResetCachedState();
    }

    // The main target, cleared to black, its viewport set through the device as a camera sets it.
    static GfxDevice& MainTarget()
    {
        glestest::DrawIntoMainTarget();
        GfxDevice& device = *GfxDeviceInstance();
        device.SetViewport(RectInt{0, 0, 80, 120});
        const float black[4] = {0, 0, 0, 1};
        device.ClearTarget(kClearColor | kClearDepth, black, 1.0f, 0);
        return device;
    }

    // A texture of one colour.
    static Texture2D* FlatTexture(int32_t width, int32_t height, const Rgba& colour)
    {
        Texture2D* texture = CreateGITexture(width, height, kGITextureAlbedo, "flat");
        ImageView pixels;
        EXPECT_TRUE(texture->GetImageView(pixels, 0, 0));
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                std::copy(colour.begin(), colour.end(), pixels.Row(y) + x * 4);
        texture->Apply(false, false);
        return texture;
    }

    // Draws on the cleared main target and checks every pixel: the texture's colour inside its
    // rectangle, the border's in the ring one pixel round it, black elsewhere.
    static void ExpectDrawn(Texture2D* texture, float scale, const RectInt& rect, const Rgba& inside,
                            const Rgba& border)
    {
        GfxDevice& device = MainTarget();
        DrawGIDebugTexture(texture, kGIDebugRealtimeLightmap, nullptr, kGITextureAlbedo, scale);
        const RectInt after = device.GetViewport();
        EXPECT_TRUE(after.x == 0 && after.y == 0 && after.width == 80 && after.height == 120) << "viewport restored";
        std::vector<uint8_t> pixels(80 * 120 * 4);
        ASSERT_TRUE(device.ReadbackPixels(0, 0, 80, 120, pixels.data()));
        int wrong = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 80; ++x)
            {
                const bool in = x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
                const bool ring =
                    !in && x >= rect.x - 1 && x <= rect.x + rect.width && y >= rect.y - 1 && y <= rect.y + rect.height;
                const Rgba expected = in ? inside : ring ? border : Rgba{0, 0, 0, 255};
                const uint8_t* p = &pixels[size_t(y * 80 + x) * 4];
                if (Rgba(p, p + 4) != expected && wrong++ < 4)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(p[0]) << ", " << int(p[1]) << ", "
                                  << int(p[2]) << ", " << int(p[3]);
            }
        EXPECT_EQ(wrong, 0) << scale;
    }

    bool m_OwnScreen = false;
    ScriptMapper* m_Mapper = nullptr;
    std::vector<Shader*> m_Shaders;
};

// At scale 1 a texture twice as wide as high fills the screen's width less the margins, (80 - 10 + 0.5)
// truncated to 70, and half that high, at (5, 5) in a white border; at scale 0 it keeps its own size
// in an orange border.
TEST_F(GIDebugDrawingGLES, TheTextureFillsItsRectangleInsideItsBorder)
{
    Texture2D* wide = FlatTexture(4, 2, {60, 120, 180, 255});
    ExpectDrawn(wide, 1.0f, RectInt{5, 5, 70, 35}, {60, 120, 180, 255}, {255, 255, 255, 255});
    Texture2D* small = FlatTexture(8, 8, {60, 120, 180, 255});
    ExpectDrawn(small, 0.0f, RectInt{5, 5, 8, 8}, {60, 120, 180, 255}, {242, 184, 68, 255});
    Object::DestroyAndFree(wide);
    Object::DestroyAndFree(small);
}

// The bounds' box, grown by 1 percent, drawn as lines in the camera's matrices (here the main target's
// pixels): its edges at x 19.8 and 60.2 and y 29.7 and 90.3 take the wire colour, its inside stays clear.
TEST_F(GIDebugDrawingGLES, TheBoundsAreAWireBoxOnePercentLarger)
{
    GfxDevice& device = MainTarget();
    DrawGIDebugBounds(AABB(Vector3f(40.0f, 60.0f, 0.0f), Vector3f(20.0f, 30.0f, 0.0f)));
    std::vector<uint8_t> pixels(80 * 120 * 4);
    ASSERT_TRUE(device.ReadbackPixels(0, 0, 80, 120, pixels.data()));
    const auto at = [&](int x, int y)
    { return Rgba(&pixels[size_t(y * 80 + x) * 4], &pixels[size_t(y * 80 + x) * 4 + 4]); };
    const Rgba wire = {125, 176, 250, 95};
    EXPECT_EQ(at(19, 60), wire) << "left edge";
    EXPECT_EQ(at(60, 60), wire) << "right edge";
    EXPECT_EQ(at(40, 29), wire) << "bottom edge";
    EXPECT_EQ(at(40, 90), wire) << "top edge";
    EXPECT_EQ(at(40, 60), (Rgba{0, 0, 0, 255})) << "inside";
    EXPECT_EQ(at(21, 60), (Rgba{0, 0, 0, 255})) << "the box is larger than the bounds";
}

// A mesh renderer whose realtime lightmap coordinates span the unit square, at (0, 0, 0.5, 0.5) in its
// system's lightmap: its layout is drawn in the wire colour over the texture's lower left quarter, the
// rest of the texture shows through.
TEST_F(GIDebugDrawingGLES, TheRenderersLayoutIsDrawnOverTheTextureWhereItsLightmapScaleOffsetPutsIt)
{
    Mesh* mesh =
        static_cast<Mesh*>(Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    const Vector3f corners[] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    ASSERT_TRUE(mesh->SetVertices(corners, 4));
    const float uvs[] = {0, 0, 0, 1, 1, 1, 1, 0};
    ASSERT_TRUE(mesh->SetUVs(2, uvs, 2, 4));
    const int32_t indices[] = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
    ASSERT_TRUE(mesh->SetIndices(indices, 12, 0, kPrimitiveTriangles, 0));
    GameObject* gameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->ResetToDefaults();
    Transform* transform = static_cast<Transform*>(
        Object::Produce(Transform::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    transform->ResetToDefaults();
    gameObject->AttachComponent(*transform);
    MeshRenderer* renderer = static_cast<MeshRenderer*>(
        Object::Produce(MeshRenderer::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->AttachComponent(*renderer);
    gameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    gameObject->Activate();
    renderer->SetSharedMesh(mesh->GetInstanceID());
    renderer->SetMaterialCount(1);
    LightmapSettings* settings = static_cast<LightmapSettings*>(
        Object::Produce(LightmapSettings::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    settings->ResetToDefaults();
    SetGameManagerByIndex(kLightmapSettingsManager, settings);
    EnlightenRendererInformation information;
    information.instanceID = renderer->GetInstanceID();
    information.dynamicLightmapSTInSystem = Vector4f(0.5f, 0.5f, 0.0f, 0.0f);
    settings->GetSceneMapping().m_Renderers.push_back(information);
    settings->GetSceneMapping().RebuildRendererIndex();

    Texture2D* texture = FlatTexture(4, 2, {60, 120, 180, 255});
    std::vector<uint8_t> pixels(80 * 120 * 4);
    const auto at = [&](int x, int y)
    { return Rgba(&pixels[size_t(y * 80 + x) * 4], &pixels[size_t(y * 80 + x) * 4 + 4]); };
    // Without a material the renderer gives no node: no layout, and the queue releases a clean node.
    GfxDevice& device = MainTarget();
    DrawGIDebugTexture(texture, kGIDebugRealtimeLightmap, renderer, kGITextureAlbedo, 1.0f);
    ASSERT_TRUE(device.ReadbackPixels(0, 0, 80, 120, pixels.data()));
    EXPECT_EQ(at(5, 5), (Rgba{60, 120, 180, 255})) << "no layout without a node";

    Material* material = Material::CreateFromShader(*m_Shaders[0], 0);
    renderer->SetMaterialID(material->GetInstanceID(), 0);
    MainTarget();
    DrawGIDebugTexture(texture, kGIDebugRealtimeLightmap, renderer, kGITextureAlbedo, 1.0f);
    ASSERT_TRUE(device.ReadbackPixels(0, 0, 80, 120, pixels.data()));
    // The texture fills (5, 5) to (75, 40); the layout's quarter is (5, 5) to (40, 22.5).
    EXPECT_EQ(at(5, 5), (Rgba{125, 176, 250, 95})) << "the layout's corner";
    EXPECT_EQ(at(60, 30), (Rgba{60, 120, 180, 255})) << "outside the layout";
    EXPECT_EQ(device.GetWireframe(), false);

    SetGameManagerByIndex(kLightmapSettingsManager, nullptr);
    Object::DestroyAndFree(settings);
    Object::DestroyAndFree(texture);
    gameObject->MarkBeingDestroyed();
    while (gameObject->GetComponentCount() != 0)
    {
        Tessaly::Component* component = &gameObject->GetComponentAtIndex(0);
        gameObject->RemoveComponentAtIndex(0);
        Object::DestroyAndFree(component);
    }
    Object::DestroyAndFree(gameObject);
    Object::DestroyAndFree(mesh);
    Object::DestroyAndFree(material);
}
} // namespace

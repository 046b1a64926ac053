#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GI/GIDebugDrawing.h"
#include "Runtime/GI/GITexture.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/ImageView.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/tests/support/ShaderAssetFile.h"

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
                                         {"GIDebug-TextureUV", "Hidden/GIDebug/TextureUV"}})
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
} // namespace

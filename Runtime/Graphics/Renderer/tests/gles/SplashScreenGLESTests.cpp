#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Renderer/SplashScreen.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/tests/support/ShaderAssetFile.h"

using namespace Splash;

namespace
{
double s_Now = 0.0;
double SplashClock()
{
    return s_Now;
}
Sprite* s_EngineLogo = nullptr;
Sprite* FindEngineLogo()
{
    return s_EngineLogo;
}

// A light logo over (0.9, 0.9, 0.9, 0.1) with full overlay: the target shows (0.5, 0.5, 0.5, 0.5).
TEST(SplashScreenGLES, TheBackgroundColourFillsTheScreenWhileTheLogosShow)
{
    GfxDeviceGLES* device = glestest::DrawIntoMainTarget();
    const bool beganFrame = !device->IsInsideFrame();
    if (beganFrame)
        device->BeginFrame();
    ASSERT_TRUE(device->IsInsideFrame());
    const float black[4] = {0, 0, 0, 1};
    device->ClearTarget(kClearColor | kClearDepth, black, 1.0f, 0);

    SplashScreenSettings settings;
    settings.m_SplashScreenLogoStyle = 1;
    settings.m_SplashScreenOverlayOpacity = 1.0f;
    settings.m_SplashScreenBackgroundColor = ColorRGBAf(0.9f, 0.9f, 0.9f, 0.1f);
    settings.m_SplashScreenLogos.push_back(SplashScreenLogo{{}, 3.0f});
    // An engine logo without a texture: the sequence runs, and no logo draws over the background.
    s_EngineLogo =
        static_cast<Sprite*>(Object::Produce(Sprite::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    s_EngineLogo->m_Rect = Rectf(0.0f, 0.0f, 2.0f, 1.0f);
    SplashScreen splash(settings, &SplashClock, &FindEngineLogo);
    splash.Begin();
    splash.DrawStep(*device, Rectf(0.0f, 0.0f, 80.0f, 120.0f));
    EXPECT_EQ(splash.GetState(), SplashScreen::kShowingLogos);
    Object::DestroyAndFree(s_EngineLogo);
    s_EngineLogo = nullptr;

    const std::vector<uint8_t> pixels = glestest::ReadBackMainTarget(*device);
    if (beganFrame)
        device->EndFrame();
    ASSERT_EQ(pixels.size(), 80u * 120u * 4u);
    int wrong = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
        for (size_t c = 0; c < 4; ++c)
            wrong += std::abs(int(pixels[i + c]) - 128) > 1 ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(device->GL().CheckGLError("splash draw", __FILE__, __LINE__));
    device->ResetCachedState();
}

Object* FindNoBuiltin(const ClassTypeRecord&, const char*)
{
    return nullptr;
}

Shader* LoadGUITextureShader()
{
    const std::string path = std::string(TESSALY_RENDERER_ASSETS_DIR) + "/Internal-GUITexture.shader";
    return ReadShaderAssetFile(path);
}

// The content-built GUI texture shader found by its name: the engine logo, a 4 x 4 red texture, shows in
// the middle over the background quad; both colours are halved into the vertices and doubled back.
TEST(SplashScreenGLES, TheLogoAndTheBackgroundDrawThroughTheGUITextureShader)
{
    if (FileSystemRootInstance() == nullptr)
        CreateFileSystemRoot();
    GfxDeviceGLES* device = glestest::DrawIntoMainTarget();
    InitBuiltinTextures();
    GlobalShaderState::Create();
    Shader::SetBuiltinAssetLookup(&FindNoBuiltin);
    Shader* shader = LoadGUITextureShader();
    ASSERT_TRUE(shader->IsSupported());
    auto* mapper = static_cast<ScriptMapper*>(
        Object::Produce(ScriptMapper::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    const_cast<NameToObjectMap&>(mapper->GetShaders())
        .Assign({{PPtr<Shader>(shader), EngineString("Hidden/Internal-GUITexture")}});
    SetGameManagerByIndex(kScriptMapperManager, mapper);

    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    texture->ResetToDefaults();
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1, -1, nullptr));
    const std::vector<ColorRGBAf> red(16, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    texture->SetPixels(0, 0, 4, 4, int32_t(red.size()), red.data(), 0, 0);
    texture->GetSettings().m_FilterMode = 0;
    texture->Apply(false, false);
    s_EngineLogo =
        static_cast<Sprite*>(Object::Produce(Sprite::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    s_EngineLogo->m_Rect = Rectf(0.0f, 0.0f, 4.0f, 4.0f);
    s_EngineLogo->GetRenderData().texture = PPtr<Texture2D>(texture);

    const bool beganFrame = !device->IsInsideFrame();
    if (beganFrame)
        device->BeginFrame();
    SplashScreenSettings settings;
    settings.m_SplashScreenLogoStyle = 1;
    settings.m_SplashScreenOverlayOpacity = 0.0f;
    settings.m_SplashScreenBackgroundColor = ColorRGBAf(0.2f, 0.2f, 0.2f, 1.0f);
    settings.m_ShowTessalySplashLogo = true;
    // No zoom: the logo keeps its size while it shows.
    settings.m_SplashScreenAnimation = 0;
    s_Now = 0.0;
    SplashScreen splash(settings, &SplashClock, &FindEngineLogo);
    splash.Begin();
    // Past the logo's fade-in: it shows at full opacity, 0.8 of the 80 x 100 area around the middle.
    s_Now = 1.0;
    splash.DrawStep(*device, Rectf(0.0f, 0.0f, 80.0f, 120.0f));
    EXPECT_EQ(splash.GetState(), SplashScreen::kShowingLogos);
    const std::vector<uint8_t> pixels = glestest::ReadBackMainTarget(*device);
    if (beganFrame)
        device->EndFrame();

    ASSERT_EQ(pixels.size(), 80u * 120u * 4u);
    int wrong = 0;
    for (size_t i = 0; i < pixels.size() / 4; ++i)
    {
        const int x = int(i) % 80, y = int(i) / 80;
        const bool logo = x >= 8 && x < 72 && y >= 28 && y < 92;
        const int expected[4] = {logo ? 255 : 51, logo ? 0 : 51, logo ? 0 : 51, 255};
        for (size_t c = 0; c < 4; ++c)
            wrong += int(pixels[i * 4 + c]) != expected[c] ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0);
    if (wrong != 0)
        glestest::WriteMainTargetPNG(testing::TempDir() + "splash-logo.png", pixels);
    EXPECT_TRUE(device->GL().CheckGLError("splash logo draw", __FILE__, __LINE__));

    // The splash keeps its material for the process; it goes with the shader.
    dynamic_array<Object*> materials(kMemTempAlloc);
    Object::FindObjectsOfType(Material::GetStaticTypeRecord(), materials, false);
    for (Object* material : materials)
    {
        if (static_cast<Material*>(material)->GetShaderInstanceID() == shader->GetInstanceID())
            Object::DestroyAndFree(material);
    }
    SetGameManagerByIndex(kScriptMapperManager, nullptr);
    Object::DestroyAndFree(mapper);
    Object::DestroyAndFree(s_EngineLogo);
    s_EngineLogo = nullptr;
    Object::DestroyAndFree(texture);
    Object::DestroyAndFree(shader);
    Shader::DeleteDefaultRuntimeShader();
    Shader::SetBuiltinAssetLookup(nullptr);
    GlobalShaderState::Destroy();
    device->ResetCachedState();
}
} // namespace

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Graphics/Renderer/SplashScreen.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Settings/PlayerSettings.h"

using namespace Splash;

namespace
{
double SplashClock()
{
    return 0.0;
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
} // namespace

#include <gtest/gtest.h>

#include "Runtime/Graphics/Renderer/SplashScreen.h"
#include "Runtime/Graphics/Renderer/tests/TestRenderer.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Settings/PlayerSettings.h"

using namespace Splash;

namespace
{
double s_Now = 0.0;
double FakeClock()
{
    return s_Now;
}
Sprite* s_EngineLogo = nullptr;
Sprite* FindTestEngineLogo()
{
    return s_EngineLogo;
}

// The engine logo (2 x 1 texels of a 4 x 4 texture) and two project logos, on a fake clock at 0.
class SplashScreenTest : public testing::Test
{
protected:
    void SetUp() override
    {
        s_Now = 0.0;
        m_Texture = NewTestObject<Texture2D>();
        m_Texture->ResetToDefaults();
        ASSERT_TRUE(m_Texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1, 1, nullptr));
        m_Engine = NewLogo(Rectf(1.0f, 2.0f, 2.0f, 1.0f));
        m_First = NewLogo(Rectf(0.0f, 0.0f, 1.0f, 1.0f));
        m_Second = NewLogo(Rectf(0.0f, 0.0f, 2.0f, 1.0f));
        s_EngineLogo = m_Engine;
    }
    void TearDown() override
    {
        s_EngineLogo = nullptr;
        for (Object* object : {static_cast<Object*>(m_Engine), static_cast<Object*>(m_First),
                               static_cast<Object*>(m_Second), static_cast<Object*>(m_Texture)})
            Object::DestroyAndFree(object);
    }
    Sprite* NewLogo(const Rectf& rect)
    {
        Sprite* sprite = NewTestObject<Sprite>();
        sprite->m_Rect = rect;
        sprite->GetRenderData().texture = m_Texture;
        return sprite;
    }
    void List(std::initializer_list<std::pair<Sprite*, float>> logos)
    {
        m_Settings.m_SplashScreenLogos.clear();
        for (const auto& [sprite, duration] : logos)
        {
            SplashScreenLogo logo;
            logo.logo.instanceID = sprite != nullptr ? sprite->GetInstanceID() : 0;
            logo.duration = duration;
            m_Settings.m_SplashScreenLogos.push_back(logo);
        }
    }
    void At(double seconds, SplashScreen& splash)
    {
        s_Now = seconds;
        splash.Update();
    }

    SplashScreenSettings m_Settings;
    Texture2D* m_Texture = nullptr;
    Sprite* m_Engine = nullptr;
    Sprite* m_First = nullptr;
    Sprite* m_Second = nullptr;
};

TEST_F(SplashScreenTest, LogosShowAtLeastTwoSecondsEachThenFadeOut)
{
    List({{m_First, 1.0f}, {m_Second, 3.0f}});
    SplashScreen splash(m_Settings, &FakeClock, &FindTestEngineLogo);
    EXPECT_FALSE(splash.IsFinished());
    splash.Begin();
    EXPECT_FLOAT_EQ(splash.GetTotalLogoTime(), 5.0f);
    EXPECT_TRUE(splash.HasBanner());
    EXPECT_EQ(splash.GetLogoIndex(), 0);
    EXPECT_FLOAT_EQ(splash.GetStateDuration(), 2.0f);
    EXPECT_EQ(splash.GetCurrentLogoTexture(), m_Texture);

    At(1.99, splash);
    EXPECT_EQ(splash.GetLogoIndex(), 0);
    At(2.0, splash);
    EXPECT_EQ(splash.GetLogoIndex(), 1);
    EXPECT_FLOAT_EQ(splash.GetStateDuration(), 3.0f);
    At(4.99, splash);
    EXPECT_EQ(splash.GetState(), SplashScreen::kShowingLogos);
    At(5.0, splash);
    EXPECT_EQ(splash.GetState(), SplashScreen::kFadingOut);
    EXPECT_TRUE(splash.IsFadingOutOrDone());
    s_Now = 5.49;
    EXPECT_FALSE(splash.IsFinished());
    s_Now = 5.5;
    EXPECT_TRUE(splash.IsFinished());
}

TEST_F(SplashScreenTest, TheEngineLogoListedOrAloneReplacesTheBanner)
{
    m_Settings.m_SplashScreenLogoStyle = 0;
    List({{m_First, 1.0f}, {m_Engine, 4.0f}});
    SplashScreen listed(m_Settings, &FakeClock, &FindTestEngineLogo);
    listed.Begin();
    EXPECT_FALSE(listed.HasBanner());
    EXPECT_FLOAT_EQ(listed.GetTotalLogoTime(), 6.0f);
    At(2.0, listed);
    EXPECT_FLOAT_EQ(listed.GetStateDuration(), 4.0f);
    EXPECT_EQ(listed.GetCurrentLogoColor(), SplashScreen::kDarkLogoColor);

    s_Now = 0.0;
    List({});
    SplashScreen alone(m_Settings, &FakeClock, &FindTestEngineLogo);
    alone.Begin();
    EXPECT_FALSE(alone.HasBanner());
    EXPECT_EQ(alone.GetCurrentLogoTexture(), m_Texture);
    EXPECT_FLOAT_EQ(alone.GetStateDuration(), 2.0f);
    At(2.0, alone);
    EXPECT_EQ(alone.GetState(), SplashScreen::kFadingOut);
}

TEST_F(SplashScreenTest, MissingLogosLeaveNothingToDrawAndAMissingEngineLogoSkipsTheFirstEntry)
{
    List({{nullptr, 3.0f}, {m_Second, 1.0f}});
    SplashScreen missingSprite(m_Settings, &FakeClock, &FindTestEngineLogo);
    missingSprite.Begin();
    EXPECT_EQ(missingSprite.GetCurrentLogoTexture(), nullptr);
    EXPECT_FLOAT_EQ(missingSprite.GetStateDuration(), 3.0f);

    s_EngineLogo = nullptr;
    SplashScreen noEngineLogo(m_Settings, &FakeClock, &FindTestEngineLogo);
    noEngineLogo.Begin();
    EXPECT_FLOAT_EQ(noEngineLogo.GetTotalLogoTime(), 0.0f);
    EXPECT_FALSE(noEngineLogo.HasBanner());
    At(0.0, noEngineLogo);
    EXPECT_EQ(noEngineLogo.GetLogoIndex(), 1);
    EXPECT_EQ(noEngineLogo.GetCurrentLogoTexture(), m_Texture);
}

TEST_F(SplashScreenTest, TheOverlayCorrectsTheBackgroundColourTowardsTheLogo)
{
    struct Case
    {
        ColorRGBAf background;
        int style;
        float overlay;
        ColorRGBAf expected;
    };
    const Case cases[] = {
        {{0.9f, 0.9f, 0.9f, 0.25f}, 1, 1.0f, {0.5f, 0.5f, 0.5f, 0.44444445f + 0.25f * 0.5555556f}},
        {{0.9f, 0.9f, 0.9f, 1.0f}, 1, 1.0f, {0.5f, 0.5f, 0.5f, 1.0f}},
        {{0.9f, 0.9f, 0.9f, 0.25f}, 1, 0.5f, {0.7f, 0.7f, 0.7f, 0.22222222f + 0.25f * 0.7777778f}},
        {{0.2f, 0.3f, 0.4f, 1.0f}, 0, 1.0f, {0.5f, 0.5625f, 0.625f, 1.0f}},
        // Already light enough behind a dark logo, dark enough behind a light one, or no overlay.
        {{0.6f, 0.7f, 0.8f, 0.5f}, 0, 1.0f, {0.6f, 0.7f, 0.8f, 0.5f}},
        {{0.2f, 0.3f, 0.4f, 0.5f}, 1, 1.0f, {0.2f, 0.3f, 0.4f, 0.5f}},
        {{0.9f, 0.9f, 0.9f, 0.5f}, 1, 0.0f, {0.9f, 0.9f, 0.9f, 0.5f}},
    };
    for (const Case& c : cases)
    {
        m_Settings.m_SplashScreenBackgroundColor = c.background;
        m_Settings.m_SplashScreenLogoStyle = c.style;
        m_Settings.m_SplashScreenOverlayOpacity = c.overlay;
        const ColorRGBAf color = SplashScreen(m_Settings, &FakeClock).GetBackgroundColor(false);
        EXPECT_NEAR(color.r, c.expected.r, 1e-5f);
        EXPECT_NEAR(color.g, c.expected.g, 1e-5f);
        EXPECT_NEAR(color.b, c.expected.b, 1e-5f);
        EXPECT_NEAR(color.a, c.expected.a, 1e-5f);
    }
    EXPECT_EQ(SplashScreen(m_Settings, &FakeClock).GetBackgroundColor(true), SplashScreen::kLightLogoColor);
}

TEST_F(SplashScreenTest, TheFadeOutWaitsAtFullOpacityUntilTheFirstSceneHasLoaded)
{
    m_Settings.m_SplashScreenBackgroundColor = ColorRGBAf(0.9f, 0.9f, 0.9f, 1.0f);
    List({{m_First, 2.0f}});
    SplashScreen splash(m_Settings, &FakeClock, &FindTestEngineLogo);
    splash.Begin();
    At(2.0, splash);
    ASSERT_TRUE(splash.IsFadingOutOrDone());
    // The scene is still loading: the player lets it activate and holds the fade.
    splash.BeginFadeOut();
    splash.SetPaused(true);
    At(4.0, splash);
    EXPECT_EQ(splash.GetState(), SplashScreen::kFadingOut);
    EXPECT_FLOAT_EQ(splash.GetDrawnBackgroundColor(false).a, 1.0f);
    // Loaded at 6 s: the half-second fade runs from there.
    s_Now = 6.0;
    splash.SetPaused(false);
    s_Now = 6.125;
    EXPECT_NEAR(splash.GetDrawnBackgroundColor(false).a, 0.84375f, 1e-6f);
    s_Now = 6.25;
    EXPECT_NEAR(splash.GetDrawnBackgroundColor(false).a, 0.5f, 1e-6f);
    s_Now = 6.49;
    EXPECT_NEAR(splash.GetDrawnBackgroundColor(false).a, 0.0012f, 1e-4f);
    EXPECT_FALSE(splash.IsFinished());
    s_Now = 6.5;
    EXPECT_TRUE(splash.IsFinished());
}

TEST_F(SplashScreenTest, TheBackgroundPictureFillsTheScreenCentred)
{
    m_Settings.m_SplashScreenBackgroundLandscapeAspect = 4.0f / 3.0f;
    m_Settings.m_SplashScreenBackgroundPortraitAspect = 0.5f;
    m_Settings.m_SplashScreenBackgroundPortraitUvs = Rectf(0.5f, 0.0f, 0.5f, 1.0f);
    const SplashScreen splash(m_Settings, &FakeClock);
    const Rectf landscape = splash.GetBackgroundUVRect(Rectf(0.0f, 0.0f, 1600.0f, 1000.0f), false);
    EXPECT_FLOAT_EQ(landscape.x, 0.0f);
    EXPECT_NEAR(landscape.y, 0.0833333f, 1e-6f);
    EXPECT_FLOAT_EQ(landscape.width, 1.0f);
    EXPECT_NEAR(landscape.height, 0.8333333f, 1e-6f);
    // A 400 x 1000 screen is narrower than the 0.5 picture: a fifth of its width is cut either side.
    const Rectf portrait = splash.GetBackgroundUVRect(Rectf(0.0f, 0.0f, 400.0f, 1000.0f), true);
    EXPECT_NEAR(portrait.x, 0.55f, 1e-6f);
    EXPECT_FLOAT_EQ(portrait.y, 0.0f);
    EXPECT_NEAR(portrait.width, 0.4f, 1e-6f);
    EXPECT_FLOAT_EQ(portrait.height, 1.0f);

    const Rectf texture = GetSpriteTextureRect(*m_Engine);
    EXPECT_FLOAT_EQ(texture.x, 0.25f);
    EXPECT_FLOAT_EQ(texture.y, 0.5f);
    EXPECT_FLOAT_EQ(texture.width, 0.5f);
    EXPECT_FLOAT_EQ(texture.height, 0.25f);
}
} // namespace

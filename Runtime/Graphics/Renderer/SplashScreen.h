#pragma once
#include <cstdint>
#include <memory>

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"

class GfxDevice;
class Sprite;
class Texture;
class Texture2D;
struct SplashScreenSettings;

namespace Splash
{
// The engine's splash screen: a background (colour or picture), the project's logos one after another
// with the engine's banner below them, then a fade-out. It holds the first scene's activation back until
// the logos have shown; the player drives it and draws it after each frame's rendering. Main thread.
class SplashScreen
{
public:
    enum State
    {
        kNotStarted = 0,
        kShowingLogos = 1,
        kFadingOut = 2,
        kFinished = 3,
    };
    using Clock = double (*)();
    // The engine logo, or null when the resource is missing.
    using EngineLogoFinder = Sprite* (*)();

    static constexpr float kMinimumLogoSeconds = 2.0f;
    static constexpr float kFadeOutSeconds = 0.5f;

    // Keeps its own copy of the settings: the player settings may be replaced while it shows.
    explicit SplashScreen(const SplashScreenSettings& settings, Clock clock = nullptr,
                          EngineLogoFinder findEngineLogo = nullptr);
    ~SplashScreen();
    SplashScreen(const SplashScreen&) = delete;
    SplashScreen& operator=(const SplashScreen&) = delete;

    bool IsEnabled() const;
    void Begin();
    // Advances the sequence; true once it has finished (before it started: whether it is disabled).
    bool IsFinished();
    bool IsFadingOutOrDone() const { return m_State > kShowingLogos; }
    void BeginFadeOut(float seconds = kFadeOutSeconds);
    // Time spent paused does not count towards the current state.
    void SetPaused(bool paused);
    void Update();
    // Draws the frame's splash over what was rendered, while it has not finished.
    void DrawStep(GfxDevice& device, const Rectf& screen);
    void Draw(GfxDevice& device, const Rectf& screen, bool clear);

    Texture2D* GetBackgroundTexture(const Vector2f& screenSize) const;
    ColorRGBAf GetBackgroundColor(bool usesPicture) const;
    // The background as drawn now: fading out after the logos, at full opacity while paused.
    ColorRGBAf GetDrawnBackgroundColor(bool usesPicture) const;
    Rectf GetBackgroundUVRect(const Rectf& screen, bool portrait) const;

    State GetState() const { return m_State; }
    float GetStateDuration() const { return m_StateDuration; }
    float GetTotalLogoTime() const { return m_TotalLogoTime; }
    bool HasBanner() const { return m_Banner; }
    int GetLogoIndex() const { return m_LogoIndex; }
    const Texture* GetCurrentLogoTexture() const { return m_LogoTexture; }
    const ColorRGBAf& GetCurrentLogoColor() const { return m_LogoColor; }

    static const ColorRGBAf kLightLogoColor;
    static const ColorRGBAf kDarkLogoColor;

private:
    struct LogoDraw
    {
        Rectf area;
        Texture* texture;
        Rectf textureRect;
        bool zooming;
        ColorRGBAf color;
        float aspect;
        float scale;
        double start;
        double end;
    };

    bool SetUpLogo(int index);
    void UseEngineLogo(const float* duration);
    void ClearCurrentLogo();
    double Now() const { return m_Clock(); }
    void DrawLogo(GfxDevice& device, const LogoDraw& logo, double now);

    std::unique_ptr<const SplashScreenSettings> m_SettingsCopy;
    const SplashScreenSettings& m_Settings;
    Clock m_Clock;
    EngineLogoFinder m_FindEngineLogo;

    State m_State = kNotStarted;
    double m_StateStart = 0.0;
    double m_SplashStart = 0.0;
    float m_StateDuration = 0.0f;
    bool m_Paused = false;
    double m_PauseStart = 0.0;
    float m_BackgroundZoom = 0.0f;
    float m_LogoZoom = 0.0f;

    Sprite* m_EngineLogo = nullptr;
    float m_EngineLogoAspect = 1.0f;
    float m_TotalLogoTime = 0.0f;
    bool m_Banner = false;

    int m_LogoIndex = 0;
    Texture* m_LogoTexture = nullptr;
    float m_LogoAspect = 1.0f;
    ColorRGBAf m_LogoColor = kLightLogoColor;
    Rectf m_LogoTextureRect{0.0f, 0.0f, 0.0f, 0.0f};
};

// The sprite's rectangle in its texture, as fractions of the texture's size; null-sized without one.
Rectf GetSpriteTextureRect(const Sprite& sprite);
// The built-in "TessalySplash-cube.png" sprite, or null when it is missing.
Sprite* FindBuiltinSplashLogo();
} // namespace Splash

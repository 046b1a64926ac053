#include "Runtime/Graphics/Renderer/SplashScreen.h"

#include <algorithm>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Threads/Clock.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scenes/BuiltinResourceList.h"
#include "Runtime/Settings/PlayerSettings.h"

namespace Splash
{

namespace
{
constexpr const char* kEngineLogoName = "TessalySplash-cube.png";
// Background and logo zoom speeds of the dolly animation.
constexpr float kDollyBackgroundZoom = 0.2f;
constexpr float kDollyLogoZoom = 0.6f;

float LogoSeconds(float duration)
{
    return std::max(duration, SplashScreen::kMinimumLogoSeconds);
}
} // namespace

const ColorRGBAf SplashScreen::kLightLogoColor(1.0f, 1.0f, 1.0f, 1.0f);
const ColorRGBAf SplashScreen::kDarkLogoColor(0.13333334f, 0.17254902f, 0.21176471f, 1.0f);

SplashScreen::SplashScreen(const SplashScreenSettings& settings, Clock clock, EngineLogoFinder findEngineLogo)
    : m_SettingsCopy(std::make_unique<SplashScreenSettings>(settings)), m_Settings(*m_SettingsCopy),
      m_Clock(clock != nullptr ? clock : &MonotonicTimeSeconds),
      m_FindEngineLogo(findEngineLogo != nullptr ? findEngineLogo : &FindBuiltinSplashLogo)
{
}

SplashScreen::~SplashScreen() = default;

bool SplashScreen::IsEnabled() const
{
    return m_Settings.m_ShowTessalySplashScreen;
}

void SplashScreen::Begin()
{
    m_State = kShowingLogos;
    m_StateStart = m_SplashStart = Now();
    if (m_Settings.m_SplashScreenAnimation == 2)
    {
        m_BackgroundZoom = m_Settings.m_SplashScreenBackgroundAnimationZoom;
        m_LogoZoom = m_Settings.m_SplashScreenLogoAnimationZoom;
    }
    else if (m_Settings.m_SplashScreenAnimation == 1)
    {
        m_BackgroundZoom = kDollyBackgroundZoom;
        m_LogoZoom = kDollyLogoZoom;
    }
    else
    {
        m_BackgroundZoom = m_LogoZoom = 0.0f;
    }

    m_EngineLogo = m_FindEngineLogo();
    if (m_EngineLogo == nullptr)
        return;
    const Rectf& rect = m_EngineLogo->m_Rect;
    m_EngineLogoAspect = rect.height != 0.0f ? rect.width / rect.height : 1.0f;

    bool engineLogoListed = false;
    float total = 0.0f;
    for (const SplashScreenLogo& logo : m_Settings.m_SplashScreenLogos)
    {
        total += LogoSeconds(logo.duration);
        engineLogoListed = engineLogoListed || logo.logo.instanceID == m_EngineLogo->GetInstanceID();
    }
    m_TotalLogoTime = std::max(total, kMinimumLogoSeconds);
    m_Banner = !engineLogoListed && m_Settings.m_ShowTessalySplashLogo;

    m_LogoIndex = 0;
    SetUpLogo(0);
    if (m_Settings.m_SplashScreenLogos.empty() && m_Settings.m_ShowTessalySplashLogo)
    {
        m_Banner = false;
        UseEngineLogo(nullptr);
    }
}

bool SplashScreen::IsFinished()
{
    if (m_State == kNotStarted)
        return !IsEnabled();
    Update();
    return m_State == kFinished;
}

void SplashScreen::BeginFadeOut(float seconds)
{
    m_State = kFadingOut;
    m_StateDuration = seconds;
    m_StateStart = Now();
}

void SplashScreen::SetPaused(bool paused)
{
    if (paused)
    {
        m_PauseStart = Now();
        m_Paused = true;
    }
    else if (m_Paused)
    {
        m_StateStart += Now() - m_PauseStart;
        m_Paused = false;
    }
}

void SplashScreen::Update()
{
    if (m_Paused)
        return;
    if (m_State == kNotStarted)
        Begin();
    if (m_State == kFinished)
        return;
    const double now = Now();
    if (float(now - m_StateStart) < m_StateDuration)
        return;
    if (m_State == kShowingLogos)
    {
        ++m_LogoIndex;
        if (!SetUpLogo(m_LogoIndex))
        {
            m_State = kFadingOut;
            m_StateDuration = kFadeOutSeconds;
        }
    }
    else
    {
        m_State = kFinished;
    }
    m_StateStart = now;
}

bool SplashScreen::SetUpLogo(int index)
{
    ClearCurrentLogo();
    if (index < 0 || size_t(index) >= m_Settings.m_SplashScreenLogos.size())
        return false;
    const SplashScreenLogo& entry = m_Settings.m_SplashScreenLogos[size_t(index)];
    Sprite* sprite = PPtr<Sprite>(entry.logo.instanceID);
    if (sprite != nullptr && sprite == m_EngineLogo)
    {
        UseEngineLogo(&entry.duration);
        return true;
    }
    if (sprite != nullptr)
    {
        m_LogoTexture = sprite->GetRenderData().texture;
        m_LogoAspect = sprite->m_Rect.height != 0.0f ? sprite->m_Rect.width / sprite->m_Rect.height : 1.0f;
        m_LogoColor = kLightLogoColor;
        m_LogoTextureRect = GetSpriteTextureRect(*sprite);
    }
    m_StateDuration = LogoSeconds(entry.duration);
    return true;
}

void SplashScreen::UseEngineLogo(const float* duration)
{
    m_StateDuration = LogoSeconds(duration != nullptr ? *duration : 0.0f);
    if (m_EngineLogo == nullptr)
        return;
    m_LogoTexture = m_EngineLogo->GetRenderData().texture;
    m_LogoAspect = m_EngineLogoAspect;
    m_LogoTextureRect = GetSpriteTextureRect(*m_EngineLogo);
    m_LogoColor = m_Settings.m_SplashScreenLogoStyle != 0 ? kLightLogoColor : kDarkLogoColor;
}

void SplashScreen::ClearCurrentLogo()
{
    m_LogoTexture = nullptr;
    m_LogoTextureRect = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
}

Texture2D* SplashScreen::GetBackgroundTexture(const Vector2f& screenSize) const
{
    Texture2D* landscape = PPtr<Texture2D>(m_Settings.m_SplashScreenBackgroundLandscape.instanceID);
    if (landscape == nullptr)
        return nullptr;
    Texture2D* portrait = PPtr<Texture2D>(m_Settings.m_SplashScreenBackgroundPortrait.instanceID);
    return portrait != nullptr && screenSize.x < screenSize.y ? portrait : landscape;
}

ColorRGBAf SplashScreen::GetBackgroundColor(bool usesPicture) const
{
    if (usesPicture)
        return kLightLogoColor;
    ColorRGBAf color = m_Settings.m_SplashScreenBackgroundColor;
    const float k = m_Settings.m_SplashScreenOverlayOpacity;
    if (k <= 0.0f)
        return color;
    if (m_Settings.m_SplashScreenLogoStyle == 1)
    {
        const float m = std::max({color.r, color.g, color.b});
        if (m > 0.5f)
        {
            const float o = (1.0f - 0.5f / m) * k;
            return ColorRGBAf(color.r * (1.0f - o), color.g * (1.0f - o), color.b * (1.0f - o),
                              o + color.a * (1.0f - o));
        }
    }
    else if (m_Settings.m_SplashScreenLogoStyle == 0)
    {
        const float m = std::min({color.r, color.g, color.b});
        if (m < 0.5f)
        {
            const float o = (1.0f - 0.5f / (1.0f - m)) * k;
            return ColorRGBAf(o + color.r * (1.0f - o), o + color.g * (1.0f - o), o + color.b * (1.0f - o),
                              o + color.a * (1.0f - o));
        }
    }
    return color;
}

Rectf SplashScreen::GetBackgroundUVRect(const Rectf& screen, bool portrait) const
{
    const float aspect = portrait ? m_Settings.m_SplashScreenBackgroundPortraitAspect
                                  : m_Settings.m_SplashScreenBackgroundLandscapeAspect;
    const Rectf& uv =
        portrait ? m_Settings.m_SplashScreenBackgroundPortraitUvs : m_Settings.m_SplashScreenBackgroundLandscapeUvs;
    float widthFraction = 1.0f;
    float heightFraction = 1.0f;
    // A screen or picture without extent shows the whole picture.
    if (aspect > 0.0f && screen.width > 0.0f && screen.height > 0.0f)
    {
        if (screen.width > aspect * screen.height)
            heightFraction = aspect * screen.height / screen.width;
        else
            widthFraction = screen.width / (aspect * screen.height);
    }
    return Rectf(uv.x + (uv.width - widthFraction * uv.width) / 2.0f,
                 uv.y + (uv.height - heightFraction * uv.height) / 2.0f, widthFraction * uv.width,
                 heightFraction * uv.height);
}

Rectf GetSpriteTextureRect(const Sprite& sprite)
{
    const Texture2D* texture = sprite.GetRenderData().texture;
    if (texture == nullptr || texture->GetWidth() <= 0 || texture->GetHeight() <= 0)
        return Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    const float width = float(texture->GetWidth());
    const float height = float(texture->GetHeight());
    const Rectf& rect = sprite.m_Rect;
    return Rectf(rect.x / width, rect.y / height, rect.width / width, rect.height / height);
}

Sprite* FindBuiltinSplashLogo()
{
    const BuiltinResourceList* resources = ResourceManagerInstance();
    if (resources == nullptr)
        return nullptr;
    return PPtr<Sprite>(resources->FindInstanceID(*Sprite::GetStaticTypeRecord(), kEngineLogoName));
}
} // namespace Splash

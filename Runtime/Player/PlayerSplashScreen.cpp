#include "Runtime/Player/PlayerSplashScreen.h"

#include <memory>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Renderer/SplashScreen.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Player/SplashScreenService.h"
#include "Runtime/Settings/PlayerSettings.h"

namespace playersplashscreendetail
{
// The splash of the current start-up, made from the player settings when it begins.
class PlayerSplashScreen : public SplashScreenService
{
public:
    void Begin() override
    {
        const PlayerSettings* settings = GetPlayerSettings();
        if (settings == nullptr)
            return;
        m_Splash = std::make_unique<Splash::SplashScreen>(settings->GetSplashScreenSettings());
        m_Splash->Begin();
    }
    bool IsPastFirstPhase() override { return m_Splash != nullptr && m_Splash->IsFadingOutOrDone(); }
    void BeginFadeOut(float seconds) override
    {
        if (m_Splash != nullptr)
            m_Splash->BeginFadeOut(seconds);
    }
    void PauseTimer() override
    {
        if (m_Splash != nullptr)
            m_Splash->SetPaused(true);
    }
    void ResumeTimer() override
    {
        if (m_Splash != nullptr)
            m_Splash->SetPaused(false);
    }
    bool IsWithholdingInput() override { return m_Splash != nullptr && !m_Splash->IsFinished(); }
    void DrawOverlay() override
    {
        GfxDevice* device = GfxDeviceInstance();
        const ScreenManager* screen = ScreenManagerInstancePtr();
        if (m_Splash == nullptr || device == nullptr || screen == nullptr)
            return;
        m_Splash->DrawStep(*device, Rectf(0.0f, 0.0f, float(screen->GetWidth()), float(screen->GetHeight())));
    }

private:
    std::unique_ptr<Splash::SplashScreen> m_Splash;
};

PlayerSplashScreen s_Splash;
} // namespace playersplashscreendetail

void RegisterPlayerSplashScreen()
{
    // Modules start again when a program starts the engine again: that start-up's splash has not begun.
    playersplashscreendetail::s_Splash = playersplashscreendetail::PlayerSplashScreen();
    SetSplashScreenService(&playersplashscreendetail::s_Splash);
}

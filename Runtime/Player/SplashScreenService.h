#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// The splash screen sequence, drawn over the first frames while the first scene loads in the
// background. Registered by the module that draws it; without one no splash shows, so the first scene
// loads synchronously and activates at once. Main thread only.
class SplashScreenService
{
public:
    virtual ~SplashScreenService() = default;

    virtual void Begin() = 0;
    // The first phase (the logos) is over; the scene may take over after the fade-out.
    virtual bool IsPastFirstPhase() = 0;
    virtual void BeginFadeOut(float seconds) = 0;
    virtual void PauseTimer() = 0;
    virtual void ResumeTimer() = 0;
    // While it shows, touches and sensors are not handed to the game.
    virtual bool IsWithholdingInput() = 0;
    virtual void DrawOverlay() = 0;
};

// Filled by the unit of the module that draws the splash; that module is not built yet.
inline void SetSplashScreenService(SplashScreenService* service)
{
    ModuleServiceSlot<SplashScreenService>::Set(service);
}
inline SplashScreenService* GetSplashScreenService()
{
    return ModuleServiceSlot<SplashScreenService>::Get();
}

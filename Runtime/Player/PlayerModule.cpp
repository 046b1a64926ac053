#include "Runtime/Player/PlayerModule.h"

#include "Runtime/AssetBundles/AdvertisingIdProvider.h"
#include "Runtime/GfxDevice/DisplaySurfaceGlue.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Player/DeviceInfo.h"
#include "Runtime/Player/Input/InputDeviceService.h"
#include "Runtime/Player/Online/AssetBundleStreams.h"
#include "Runtime/Player/PlayerBindingPlatform.h"
#include "Runtime/Player/PlayerLoadFailures.h"
#include "Runtime/Player/PlayerResourceWorkers.h"
#include "Runtime/Player/PlayerSceneLoading.h"
#include "Runtime/Player/Screen/CursorManager.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/QualitySettings.h"

namespace playermoduledetail
{
class SettingsDisplaySurfaces : public DisplaySurfaceSettings
{
public:
    bool HasQualitySettings() const override { return GetQualitySettings() != nullptr; }
    int QualityAntiAliasing() const override { return GetQualitySettings()->GetCurrent().antiAliasing; }
    bool DisableDepthAndStencilBuffers() const override
    {
        const PlayerSettings* settings = GetPlayerSettings();
        return settings != nullptr && settings->disableDepthAndStencilBuffers;
    }
};

// The input manager keeps no joystick list and no simulated mouse yet, so joystick names and touches
// as mouse are dropped here; buttons are keys and, with the joystick axes, reach it.
class InputManagerDevices : public InputDeviceService
{
public:
    void SimulateMouseWithTouches(int) override {}
    void SetJoystickAxis(int joystick, int axis, float value) override
    {
        if (InputManager* input = GetInputManager())
            input->SetJoystickAxis(joystick, axis, value);
    }
    void SetKeyState(int keyCode, bool pressed) override
    {
        if (InputManager* input = GetInputManager())
            input->SetKeyState(keyCode, pressed);
    }
    int KeyCodeFromName(const char* name) override { return KeyNameToCode(name); }
    void GetJoystickNames(std::vector<std::string>&) override {}
};

const SettingsDisplaySurfaces s_DisplaySurfaces;
InputManagerDevices s_InputDevices;
} // namespace playermoduledetail

void RegisterPlayerModule()
{
    SetDisplaySurfaceSettings(&playermoduledetail::s_DisplaySurfaces);
    SetInputDeviceService(&playermoduledetail::s_InputDevices);
    RegisterPlayerSceneLoading();
    RegisterPlayerLoadFailureChecks();
    RegisterPlayerBindingPlatform();
    SetAdvertisingIdSource(AdvertisingIdSource{&GetAdvertisingIdentifier, &IsAdvertisingTrackingEnabled});
    RegisterAssetBundleStreams();
    RegisterPlayerResourceWorkers();
    PlayerSettings::SetDefaultCursorHandler(&SetDefaultCursor);
}

#include "Runtime/Player/PlayerBindingPlatform.h"

#include <cstddef>
#include <cstring>

#include "Platform/iOS/Application.h"
#include "Runtime/Bindings/BindingPlatform.h"
#include "Runtime/DeviceInfo/DeviceInfo.h"
#include "Runtime/Input/MotionInput.h"
#include "Runtime/Input/TouchInput.h"
#include "Runtime/Input/TouchScreenKeyboard.h"
#include "Runtime/Player/Glue/PlatformGlue.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/PlayerPrefs/PlayerPrefs.h"

namespace playerbindingplatformdetail
{
static_assert(sizeof(TouchValue) == sizeof(TessalyEngine::Touch) &&
                  offsetof(TouchValue, phase) == offsetof(TessalyEngine::Touch, m_Phase) &&
                  offsetof(TouchValue, azimuthAngle) == offsetof(TessalyEngine::Touch, m_AzimuthAngle),
              "the touch record is the managed touch, field for field");

std::string TextOrEmpty(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

class PlayerBindingPlatform : public BindingPlatform
{
public:
    void OpenURL(const char* url) override { ios::Application::Shared().OpenURL(url); }
    void SetTargetFrameRate(int32_t framesPerSecond) override { ::SetTargetFrameRate(framesPerSecond); }
    int32_t GetSystemLanguage() override { return ::GetSystemLanguage(); }
    std::string GetOperatingSystem() override { return GetOperatingSystemText(); }
    std::string GetDeviceName() override { return TextOrEmpty(::GetDeviceName()); }
    std::string GetDeviceModel() override { return TextOrEmpty(::GetDeviceModel()); }

    int32_t GetTouchCount() override { return static_cast<int32_t>(::GetTouchCount()); }
    bool GetTouch(int32_t index, TessalyEngine::Touch& touch) override
    {
        TouchValue value;
        if (index < 0 || !::GetTouch(static_cast<uint32_t>(index), value))
            return false;
        std::memcpy(static_cast<void*>(&touch), &value, sizeof(touch));
        return true;
    }
    Quaternionf GetGyroAttitude() override { return GetAttitude(); }

    void* CreateKeyboard(const KeyboardRequest& request, const char* text, const char* placeholder) override
    {
        TouchScreenKeyboardArguments arguments;
        arguments.keyboardType = request.keyboardType;
        arguments.autocorrection = request.autocorrection;
        arguments.multiline = request.multiline;
        arguments.secure = request.secure;
        arguments.alert = request.alert;
        return TouchScreenKeyboardCreate(arguments, text, placeholder);
    }
    void DestroyKeyboard(void* keyboard) override
    {
        TouchScreenKeyboardDestroy(static_cast<TouchScreenKeyboardData*>(keyboard));
    }
    std::string GetKeyboardText(void* keyboard) override
    {
        return TouchScreenKeyboardGetText(static_cast<const TouchScreenKeyboardData*>(keyboard));
    }
    void SetKeyboardText(const char* text) override { TouchScreenKeyboardSetText(text); }
    void SetKeyboardInputHidden(bool hidden) override { TouchScreenKeyboardSetHideInput(hidden); }
    bool IsKeyboardActive() override { return TouchScreenKeyboardGetActive(); }
    void SetKeyboardActive(bool active) override { TouchScreenKeyboardSetActive(active); }
    bool IsKeyboardDone() override { return TouchScreenKeyboardGetDone(); }
    bool WasKeyboardCanceled() override { return TouchScreenKeyboardGetWasCanceled(); }
    bool CanGetKeyboardSelection() override { return TouchScreenKeyboardGetCanGetSelection(); }
    void GetKeyboardSelection(int32_t& start, int32_t& length) override
    {
        int location = 0;
        int count = 0;
        TouchScreenKeyboardGetSelection(location, count);
        start = location;
        length = count;
    }

    bool SetPreferenceInt(const char* key, int32_t value) override { return PlayerPrefsSetInt(key, value); }
    bool SetPreferenceFloat(const char* key, float value) override { return PlayerPrefsSetFloat(key, value); }
    bool SetPreferenceString(const char* key, const char* value) override
    {
        return PlayerPrefsSetString(key, EngineString(value));
    }
    int32_t GetPreferenceInt(const char* key, int32_t defaultValue) override
    {
        return PlayerPrefsGetInt(key, defaultValue);
    }
    float GetPreferenceFloat(const char* key, float defaultValue) override
    {
        return PlayerPrefsGetFloat(key, defaultValue);
    }
    std::string GetPreferenceString(const char* key, const char* defaultValue) override
    {
        const EngineString text = PlayerPrefsGetString(key, EngineString(defaultValue));
        return std::string(text.c_str(), text.size());
    }
    bool HasPreference(const char* key) override { return PlayerPrefsHasKey(key); }
    void DeletePreference(const char* key) override { PlayerPrefsDeleteKey(key); }
    void SavePreferences() override { PlayerPrefsSave(); }
};

PlayerBindingPlatform s_Platform;
} // namespace playerbindingplatformdetail

void RegisterPlayerBindingPlatform()
{
    SetBindingPlatform(&playerbindingplatformdetail::s_Platform);
}

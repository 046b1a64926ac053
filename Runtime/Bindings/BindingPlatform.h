#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"
#include "managed/engine/Touch.h"

// What the bindings of the application services ask of the player and its platform layer: the system's
// address opener and frame-rate change, device facts, touches, sensors, the on-screen
// keyboard and the preference store. The player module registers its side at start-up; without it the
// calls answer nothing (no touches, empty texts, defaults) and store nothing. Main thread, except the
// preference store, which is safe from any thread.
class BindingPlatform
{
public:
    virtual ~BindingPlatform() = default;

    // Application.
    virtual void OpenURL(const char* url) = 0;
    virtual void SetTargetFrameRate(int32_t framesPerSecond) = 0;
    // The engine's language number; 42 when unknown.
    virtual int32_t GetSystemLanguage() = 0;
    virtual std::string GetOperatingSystem() = 0;
    virtual std::string GetDeviceName() = 0;
    virtual std::string GetDeviceModel() = 0;

    // Input.
    virtual int32_t GetTouchCount() = 0;
    // False, nothing written, at or past the count.
    virtual bool GetTouch(int32_t index, TessalyEngine::Touch& touch) = 0;
    virtual Quaternionf GetGyroAttitude() = 0;

    // The on-screen keyboard: every request drives the shell's one keyboard. Create returns the
    // request's record, which Destroy frees.
    struct KeyboardRequest
    {
        int32_t keyboardType;
        bool autocorrection;
        bool multiline;
        bool secure;
        bool alert;
    };
    virtual void* CreateKeyboard(const KeyboardRequest& request, const char* text, const char* placeholder) = 0;
    virtual void DestroyKeyboard(void* keyboard) = 0;
    virtual std::string GetKeyboardText(void* keyboard) = 0;
    virtual void SetKeyboardText(const char* text) = 0;
    virtual void SetKeyboardInputHidden(bool hidden) = 0;
    virtual bool IsKeyboardActive() = 0;
    virtual void SetKeyboardActive(bool active) = 0;
    virtual bool IsKeyboardDone() = 0;
    virtual bool WasKeyboardCanceled() = 0;
    virtual bool CanGetKeyboardSelection() = 0;
    virtual void GetKeyboardSelection(int32_t& start, int32_t& length) = 0;

    // Preferences, under their keys as given.
    virtual bool SetPreferenceInt(const char* key, int32_t value) = 0;
    virtual bool SetPreferenceFloat(const char* key, float value) = 0;
    virtual bool SetPreferenceString(const char* key, const char* value) = 0;
    virtual int32_t GetPreferenceInt(const char* key, int32_t defaultValue) = 0;
    virtual float GetPreferenceFloat(const char* key, float defaultValue) = 0;
    virtual std::string GetPreferenceString(const char* key, const char* defaultValue) = 0;
    virtual bool HasPreference(const char* key) = 0;
    virtual void DeletePreference(const char* key) = 0;
    virtual void SavePreferences() = 0;
};

// Null unregisters; the platform must outlive its registration.
inline void SetBindingPlatform(BindingPlatform* platform)
{
    ModuleServiceSlot<BindingPlatform>::Set(platform);
}
// The registered platform, else one that answers nothing and stores nothing.
BindingPlatform& GetBindingPlatform();

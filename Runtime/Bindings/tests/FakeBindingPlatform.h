#pragma once
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "Runtime/Bindings/BindingPlatform.h"

// The player's side of the bindings, as a test sets it: touches, attitude, controllers, one system
// keyboard, and a preference store that keeps each value with its kind. Registered while it lives.
class FakeBindingPlatform : public BindingPlatform
{
public:
    FakeBindingPlatform() { SetBindingPlatform(this); }
    ~FakeBindingPlatform() override { SetBindingPlatform(nullptr); }
    FakeBindingPlatform(const FakeBindingPlatform&) = delete;
    FakeBindingPlatform& operator=(const FakeBindingPlatform&) = delete;

    void OpenURL(const char* url) override { openedURLs.push_back(url); }
    void SetTargetFrameRate(int32_t framesPerSecond) override { targetFrameRate = framesPerSecond; }
    int32_t GetSystemLanguage() override { return 10; }
    std::string GetOperatingSystem() override { return "Tessaly OS 4.2"; }
    std::string GetDeviceName() override { return "Test Device"; }
    std::string GetDeviceModel() override { return "Model7,1"; }

    int32_t GetTouchCount() override { return static_cast<int32_t>(touches.size()); }
    bool GetTouch(int32_t index, TessalyEngine::Touch& touch) override
    {
        if (failTouchCopy || index < 0 || index >= GetTouchCount())
            return false;
        touch = touches[static_cast<size_t>(index)];
        return true;
    }
    Quaternionf GetGyroAttitude() override { return attitude; }

    void* CreateKeyboard(const KeyboardRequest& request, const char* text, const char* placeholder) override
    {
        keyboardRequest = request;
        keyboardText = text;
        keyboardPlaceholder = placeholder;
        keyboardActive = true;
        liveKeyboards++;
        return &liveKeyboards;
    }
    void DestroyKeyboard(void*) override { liveKeyboards--; }
    std::string GetKeyboardText(void*) override { return keyboardText; }
    void SetKeyboardText(const char* text) override { keyboardText = text; }
    void SetKeyboardInputHidden(bool hidden) override { keyboardInputHidden = hidden; }
    bool IsKeyboardActive() override { return keyboardActive; }
    void SetKeyboardActive(bool active) override { keyboardActive = active; }
    bool IsKeyboardDone() override { return keyboardDone; }
    bool WasKeyboardCanceled() override { return false; }
    bool CanGetKeyboardSelection() override { return liveKeyboards > 0; }
    void GetKeyboardSelection(int32_t& start, int32_t& length) override
    {
        start = 2;
        length = 3;
    }

    bool SetPreferenceInt(const char* key, int32_t value) override { return Store(key, value); }
    bool SetPreferenceFloat(const char* key, float value) override { return Store(key, value); }
    bool SetPreferenceString(const char* key, const char* value) override { return Store(key, std::string(value)); }
    int32_t GetPreferenceInt(const char* key, int32_t defaultValue) override { return Read(key, defaultValue); }
    float GetPreferenceFloat(const char* key, float defaultValue) override { return Read(key, defaultValue); }
    std::string GetPreferenceString(const char* key, const char* defaultValue) override
    {
        return Read(key, std::string(defaultValue));
    }
    bool HasPreference(const char* key) override { return preferences.count(key) != 0; }
    void DeletePreference(const char* key) override { preferences.erase(key); }
    void SavePreferences() override { saves++; }

    std::vector<std::string> openedURLs;
    int32_t targetFrameRate = -1;
    std::vector<TessalyEngine::Touch> touches;
    bool failTouchCopy = false;
    Quaternionf attitude = Quaternionf::Identity();
    KeyboardRequest keyboardRequest{};
    std::string keyboardText;
    std::string keyboardPlaceholder;
    bool keyboardActive = false;
    bool keyboardDone = false;
    bool keyboardInputHidden = false;
    int liveKeyboards = 0;
    using Preference = std::variant<int32_t, float, std::string>;
    std::map<std::string, Preference> preferences;
    bool refuseWrites = false;
    int saves = 0;

private:
    bool Store(const char* key, Preference value)
    {
        if (refuseWrites)
            return false;
        preferences[key] = std::move(value);
        return true;
    }
    template <class T> T Read(const char* key, T defaultValue)
    {
        const auto found = preferences.find(key);
        if (found == preferences.end() || !std::holds_alternative<T>(found->second))
            return defaultValue;
        return std::get<T>(found->second);
    }
};

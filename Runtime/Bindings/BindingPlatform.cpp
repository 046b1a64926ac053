#include "Runtime/Bindings/BindingPlatform.h"

namespace
{
class AbsentPlatform : public BindingPlatform
{
public:
    void OpenURL(const char*) override {}
    void SetTargetFrameRate(int32_t) override {}
    int32_t GetSystemLanguage() override { return 42; }
    std::string GetOperatingSystem() override { return {}; }
    std::string GetDeviceName() override { return {}; }
    std::string GetDeviceModel() override { return {}; }
    int32_t GetTouchCount() override { return 0; }
    bool GetTouch(int32_t, TessalyEngine::Touch&) override { return false; }
    Quaternionf GetGyroAttitude() override { return Quaternionf::Identity(); }
    void* CreateKeyboard(const KeyboardRequest&, const char*, const char*) override { return nullptr; }
    void DestroyKeyboard(void*) override {}
    std::string GetKeyboardText(void*) override { return {}; }
    void SetKeyboardText(const char*) override {}
    void SetKeyboardInputHidden(bool) override {}
    bool IsKeyboardActive() override { return false; }
    void SetKeyboardActive(bool) override {}
    bool IsKeyboardDone() override { return false; }
    bool WasKeyboardCanceled() override { return false; }
    bool CanGetKeyboardSelection() override { return false; }
    void GetKeyboardSelection(int32_t& start, int32_t& length) override { start = length = 0; }
    bool SetPreferenceInt(const char*, int32_t) override { return false; }
    bool SetPreferenceFloat(const char*, float) override { return false; }
    bool SetPreferenceString(const char*, const char*) override { return false; }
    int32_t GetPreferenceInt(const char*, int32_t defaultValue) override { return defaultValue; }
    float GetPreferenceFloat(const char*, float defaultValue) override { return defaultValue; }
    std::string GetPreferenceString(const char*, const char* defaultValue) override { return defaultValue; }
    bool HasPreference(const char*) override { return false; }
    void DeletePreference(const char*) override {}
    void SavePreferences() override {}
};

AbsentPlatform g_Absent;
} // namespace

BindingPlatform& GetBindingPlatform()
{
    BindingPlatform* platform = ModuleServiceSlot<BindingPlatform>::Get();
    return platform != nullptr ? *platform : g_Absent;
}

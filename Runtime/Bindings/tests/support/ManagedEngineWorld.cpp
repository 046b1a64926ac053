#include "Runtime/Bindings/tests/support/ManagedEngineWorld.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Bindings/InputBindings.h"
#include "Runtime/Bindings/InternalCallRegistration.h"
#include "Runtime/Bindings/tests/FakeBindingPlatform.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/IMGUI/Events/IMGUIEventsModule.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Time/TimeManager.h"

namespace managedengineworlddetail
{
constexpr ManagerIndex kManagers[] = {kPravixManager, kBuildSettingsManager, kInputManager, kTagManager};

template <class T> T* ProduceManager(ManagerIndex index)
{
    Object* object = Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault);
    object->ResetToDefaults();
    SetGameManagerByIndex(index, static_cast<GameManager*>(object));
    return static_cast<T*>(object);
}

class DpiScreen : public ScreenManager
{
public:
    int GetWidth() const override { return width; }
    int GetHeight() const override { return height; }
    float GetDPI() const override { return dpi; }
    float dpi = 0.0f;
    int width = 0;
    int height = 0;
};

// The test's clock reads the time manager's own start-up reading plus the time the test set, so real time
// since start-up is exactly what the test asks for.
double s_ClockEpoch = 0.0;
double s_ClockSeconds = 0.0;
double TestClock()
{
    return s_ClockEpoch + s_ClockSeconds;
}

// The shell's controllers, as a test lists them.
std::vector<std::string> s_JoystickNames;
void ReadJoystickNames(std::vector<std::string>& names)
{
    names.insert(names.end(), s_JoystickNames.begin(), s_JoystickNames.end());
}

class TextedPlatform : public FakeBindingPlatform
{
public:
    TextedPlatform(const char* operatingSystem, const char* deviceModel)
        : m_OperatingSystem(operatingSystem), m_DeviceModel(deviceModel)
    {
    }
    std::string GetOperatingSystem() override { return m_OperatingSystem; }
    std::string GetDeviceModel() override { return m_DeviceModel; }
    Quaternionf GetGyroAttitude() override { return attitude; }

    Quaternionf attitude = Quaternionf::Identity();

private:
    std::string m_OperatingSystem;
    std::string m_DeviceModel;
};
} // namespace managedengineworlddetail

ManagedEngineWorld::ManagedEngineWorld() : ManagedEngineWorld(std::vector<std::string>()) {}

ManagedEngineWorld::ManagedEngineWorld(const std::vector<std::string>& moreAssemblies)
{
    using namespace managedengineworlddetail;
    SetCurrentThreadAsMain();
    RegisterAllInternalCalls();
    InstallManagedObjectService();
    ProduceManager<TagManager>(kTagManager);
    ProduceManager<BuildSettings>(kBuildSettingsManager);
    m_Input = ProduceManager<InputManager>(kInputManager);
    PravixManager* scripting = ProduceManager<PravixManager>(kPravixManager);
    std::vector<EngineString> assemblies{EngineString("TessalyEngine.dll"), EngineString("Game.dll")};
    for (const std::string& name : moreAssemblies)
        assemblies.emplace_back(name.c_str());
    scripting->SetAssemblyNames(std::move(assemblies));
    scripting->AwakeAfterLoad(kDidLoadFromCode);
}

ManagedEngineWorld::~ManagedEngineWorld()
{
    m_Platform.reset();
    if (m_OwnsDelayedCalls)
    {
        Object* calls = GameManagerByIndex(kDelayedCallManager);
        SetGameManagerByIndex(kDelayedCallManager, nullptr);
        Object::DestroyAndFree(calls);
    }
    if (m_OwnsScreen)
        ReleaseScreenManager();
    if (m_ListsJoysticks)
        SetJoystickNamesSource(nullptr);
    for (ManagerIndex index : managedengineworlddetail::kManagers)
    {
        Object* manager = GameManagerByIndex(index);
        SetGameManagerByIndex(index, nullptr);
        Object::DestroyAndFree(manager);
    }
    if (m_OwnsTime)
    {
        Object* time = GameManagerByIndex(kTimeManager);
        SetGameManagerByIndex(kTimeManager, nullptr);
        Object::DestroyAndFree(time);
    }
}

void ManagedEngineWorld::SetScreenDpi(float dpi)
{
    auto* screen = new managedengineworlddetail::DpiScreen;
    screen->dpi = dpi;
    InitScreenManager(screen);
    m_OwnsScreen = true;
}

void ManagedEngineWorld::SetTouches(const TessalyEngine::Touch* touches, size_t count)
{
    if (m_Platform == nullptr)
        SetSystemTexts("", "");
    static_cast<FakeBindingPlatform*>(m_Platform.get())->touches.assign(touches, touches + count);
}

void ManagedEngineWorld::QueueGUIKeyDown(int32_t keyCode, int32_t modifiers, char16_t character)
{
    InputEvent key;
    key.type = kEventKeyDown;
    key.keyCode = static_cast<uint16_t>(keyCode);
    key.modifiers = modifiers;
    key.character = character;
    GetGUIEventProcessor().GetQueue().Push(key);
}

ManagedEngineWorld::TouchKeyboardView ManagedEngineWorld::TouchKeyboard()
{
    if (m_Platform == nullptr)
        SetSystemTexts("", "");
    const auto& platform = *static_cast<FakeBindingPlatform*>(m_Platform.get());
    TouchKeyboardView view;
    view.keyboardType = platform.keyboardRequest.keyboardType;
    view.autocorrection = platform.keyboardRequest.autocorrection;
    view.multiline = platform.keyboardRequest.multiline;
    view.secure = platform.keyboardRequest.secure;
    view.active = platform.keyboardActive;
    view.text = platform.keyboardText;
    return view;
}

void ManagedEngineWorld::TypeOnTouchKeyboard(const char* text)
{
    if (m_Platform == nullptr)
        SetSystemTexts("", "");
    static_cast<FakeBindingPlatform*>(m_Platform.get())->keyboardText = text;
}

void ManagedEngineWorld::SetTouchKeyboardDone(bool done)
{
    if (m_Platform == nullptr)
        SetSystemTexts("", "");
    static_cast<FakeBindingPlatform*>(m_Platform.get())->keyboardDone = done;
}

void ManagedEngineWorld::SetScreenSize(int32_t width, int32_t height)
{
    if (!m_OwnsScreen)
        SetScreenDpi(0.0f);
    auto* screen = static_cast<managedengineworlddetail::DpiScreen*>(ScreenManagerInstancePtr());
    screen->width = width;
    screen->height = height;
}

void ManagedEngineWorld::MovePointer(float x, float y)
{
    m_Input->SetPointerPosition(Vector2f(x, y));
}

void ManagedEngineWorld::SetUsesOnMouseEvents(bool uses)
{
    GetBuildSettings()->usesOnMouseEvents = uses;
}

void ManagedEngineWorld::SetRealTime(double seconds)
{
    using namespace managedengineworlddetail;
    if (!m_OwnsTime)
    {
        TimeManager* time = ProduceManager<TimeManager>(kTimeManager);
        s_ClockEpoch = 0.0;
        s_ClockSeconds = 0.0;
        time->SetRealTimeClock(&TestClock);
        s_ClockEpoch = -time->GetRealtimeSinceStartup();
        m_OwnsTime = true;
    }
    s_ClockSeconds = seconds;
}

void ManagedEngineWorld::AdvanceFrame(double seconds)
{
    using namespace managedengineworlddetail;
    SetRealTime(s_ClockSeconds);
    auto* time = static_cast<TimeManager*>(GameManagerByIndex(kTimeManager));
    if (!m_FramesStarted)
    {
        // The first frame after a reset counts no time.
        time->Update();
        m_FramesStarted = true;
    }
    SetRealTime(s_ClockSeconds + seconds);
    time->Update();
}

void ManagedEngineWorld::EnableDelayedCalls()
{
    if (m_OwnsDelayedCalls)
        return;
    managedengineworlddetail::ProduceManager<DelayedCallManager>(kDelayedCallManager);
    m_OwnsDelayedCalls = true;
}

void ManagedEngineWorld::RunEndOfFrame()
{
    static_cast<DelayedCallManager*>(GameManagerByIndex(kDelayedCallManager))->Update(kEndOfFrame);
}

void ManagedEngineWorld::RunFrameDelayedCalls()
{
    static_cast<DelayedCallManager*>(GameManagerByIndex(kDelayedCallManager))->Update(kRunDynamicFrameRate);
}

void ManagedEngineWorld::HoldKey(int32_t keyCode, bool held)
{
    m_Input->SetKeyState(keyCode, held);
}

void ManagedEngineWorld::EndFrame()
{
    m_Input->ClearPerFrameStates();
}

void ManagedEngineWorld::HoldKeyNamed(const char* keyName, bool held)
{
    if (const int code = KeyNameToCode(keyName); code != 0)
        m_Input->SetKeyState(code, held);
}

void ManagedEngineWorld::DefineJoystickAxis(const char* name, int32_t joystick, int32_t axis)
{
    InputAxis definition;
    definition.m_Name = name;
    definition.type = 2;
    definition.axis = axis;
    definition.joyNum = joystick;
    m_Input->GetAxes().push_back(definition);
}

void ManagedEngineWorld::MoveJoystickAxis(int32_t joystick, int32_t axis, float value)
{
    m_Input->SetJoystickAxis(joystick, axis, value);
    m_Input->UpdateAxes(0.0f);
}

void ManagedEngineWorld::SetJoystickNames(std::vector<std::string> names)
{
    managedengineworlddetail::s_JoystickNames = std::move(names);
    SetJoystickNamesSource(&managedengineworlddetail::ReadJoystickNames);
    m_ListsJoysticks = true;
}

void ManagedEngineWorld::SetSystemTexts(const char* operatingSystem, const char* deviceModel)
{
    m_Platform.reset();
    m_Platform = std::make_unique<managedengineworlddetail::TextedPlatform>(operatingSystem, deviceModel);
}

void ManagedEngineWorld::SetGyroAttitude(float x, float y, float z, float w)
{
    using managedengineworlddetail::TextedPlatform;
    if (dynamic_cast<TextedPlatform*>(m_Platform.get()) == nullptr)
        SetSystemTexts("", "");
    static_cast<TextedPlatform*>(m_Platform.get())->attitude = Quaternionf(x, y, z, w);
}

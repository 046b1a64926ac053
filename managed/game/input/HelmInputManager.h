#pragma once
#include <cstdint>
#include <type_traits>

#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "Platform/Pravix/SystemType.h"
#include "managed/game/input/HelmCallbackList.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmDeviceManager.h"
#include "managed/game/input/HelmVersion.h"

namespace Game
{
namespace helmdetail
{
template <class> inline constexpr bool kRefused = false;
} // namespace helmdetail

// The hub of the input library, all static: the attached devices, the device managers that make them and
// the current device (the one the player used last, never null), advanced once per tick. The lifecycle
// component sets it up, ticks it and resets it; nothing else drives it. Main thread.
class HelmInputManager
{
public:
    HelmInputManager() = delete;

    // False when already set up.
    static bool RunSetup();
    // One tick; the not-set-up error when not set up.
    static void RunUpdate();
    static void RunReset();
    // Between a set-up and the next reset.
    static bool IsSetUp() { return s_IsSetUp; }
    static void ForgetInputState();
    static void OnFocusChanged(bool hasFocus);
    static void OnPauseChanged(bool) {}
    static void OnQuit() { RunReset(); }
    static void OnSceneLoaded() { ForgetInputState(); }
    static void Restart();

    // Retired entry points: the lifecycle is the lifecycle component's, so a call no longer compiles.
    template <class Refused = void> static bool Setup()
    {
        static_assert(helmdetail::kRefused<Refused>,
                      "Calling InputManager.Setup() directly is no longer supported. Use the HelmManager component "
                      "to manage the lifecycle of the input manager instead.");
        return RunSetup();
    }
    template <class Refused = void> static void Reset()
    {
        static_assert(helmdetail::kRefused<Refused>,
                      "Calling InputManager.Reset() method directly is no longer supported. Use the HelmManager "
                      "component to manage the lifecycle of the input manager instead.");
        RunReset();
    }
    template <class Refused = void> static void Update()
    {
        static_assert(helmdetail::kRefused<Refused>,
                      "Calling InputManager.Update() directly is no longer supported. Use the HelmManager "
                      "component to manage the lifecycle of the input manager instead.");
        RunUpdate();
    }

    // Not set up: the not-set-up error. A null argument: NullReferenceException.
    static void AttachDevice(HelmDevice* device);
    static void DetachDevice(HelmDevice* device);
    // A second manager of the same class is refused with an error in the library log.
    static void AddDeviceManager(HelmDeviceManager* manager);
    template <class T> static void AddDeviceManagerOfClass()
    {
        static_assert(std::is_base_of_v<HelmDeviceManager, T>);
        AddDeviceManager(pravix::NewObject<T>());
    }
    template <class T> static bool HasDeviceManagerOfClass() { return GetDeviceManagerOfClass<T>() != nullptr; }
    template <class T> static T* GetDeviceManagerOfClass()
    {
        return static_cast<T*>(DeviceManagerOfClass(T::StaticClass()));
    }

    static HelmDevice* CurrentDevice();
    // Null stores the null device; runs no callback.
    static void SetCurrentDevice(HelmDevice* device);
    // Null until the first set-up.
    static pravix::List<pravix::Ref<HelmDevice>>* Devices() { return s_Devices; }

    // Hides the profiles of a class deriving from the profile base from the joystick device manager; the
    // base itself, any other class and null are ignored.
    static void HideProfileClass(pravix::RuntimeType* type);

    static uint64_t CurrentTick() { return s_CurrentTick; }
    static pravix::String* PlatformName() { return s_PlatformName; }
    static bool YAxisInverted() { return s_YAxisInverted; }
    static void SetYAxisInverted(bool inverted) { s_YAxisInverted = inverted; }
    // Handed over by the lifecycle component; nothing in the library reads them.
    static bool AuxiliaryFlag() { return s_AuxiliaryFlag; }
    static void SetAuxiliaryFlag(bool flag) { s_AuxiliaryFlag = flag; }
    static int32_t AuxiliaryValue1() { return s_AuxiliaryValue1; }
    static void SetAuxiliaryValue1(int32_t value) { s_AuxiliaryValue1 = value; }
    static int32_t AuxiliaryValue2() { return s_AuxiliaryValue2; }
    static void SetAuxiliaryValue2(int32_t value) { s_AuxiliaryValue2 = value; }
    // A key other than the modifiers held, alone or with them.
    static bool AnyKeyPressed();
    static bool MenuPressed() { return s_MenuPressed; }
    static void SetMenuPressed(bool pressed) { s_MenuPressed = pressed; }
    static HelmVersion EngineVersion();
    static constexpr HelmVersion LibraryVersion() { return HelmVersion::OfLibrary(); }
    static float StartTime() { return s_StartTime; }
    static float CurrentTime() { return s_CurrentTime; }
    static float LastUpdateTime() { return s_LastUpdateTime; }

    static inline HelmCallbackList<> SetupCompleted;
    static inline HelmCallbackList<uint64_t, float> FrameUpdated;
    static inline HelmCallbackList<> ResetStarted;
    static inline HelmCallbackList<HelmDevice*> DeviceAttached;
    static inline HelmCallbackList<HelmDevice*> DeviceDetached;
    static inline HelmCallbackList<HelmDevice*> CurrentDeviceChanged;
    static inline HelmCallbackList<uint64_t, float> DevicesUpdated;
    static inline HelmCallbackList<uint64_t, float> DevicesCommitted;

private:
    using DeviceList = pravix::List<pravix::Ref<HelmDevice>>;
    using ManagerList = pravix::List<pravix::Ref<HelmDeviceManager>>;
    using ManagerTable = pravix::Dictionary<pravix::Ref<pravix::RuntimeType>, pravix::Ref<HelmDeviceManager>>;

    static void EnsureInitialised();
    static void RequireSetUp();
    static void RunSetupCompleted();
    static void ChooseCurrentDevice();
    static void SortDevices();
    static HelmDeviceManager* DeviceManagerOfClass(pravix::Class* klass);
    static pravix::RuntimeType* TypeOf(pravix::Class* klass);

    static inline pravix::Ref<ManagerList> s_DeviceManagers;
    static inline pravix::Ref<ManagerTable> s_DeviceManagerTable;
    static inline pravix::Ref<HelmDevice> s_CurrentDevice;
    static inline pravix::Ref<DeviceList> s_DeviceList;
    static inline pravix::Ref<DeviceList> s_Devices;
    static inline bool s_MenuPressed = false;
    static inline bool s_YAxisInverted = false;
    static inline bool s_AuxiliaryFlag = false;
    static inline int32_t s_AuxiliaryValue1 = 0;
    static inline int32_t s_AuxiliaryValue2 = 0;
    static inline pravix::Ref<pravix::String> s_PlatformName;
    static inline bool s_IsSetUp = false;
    static inline float s_StartTime = 0.0f;
    static inline float s_CurrentTime = 0.0f;
    static inline float s_LastUpdateTime = 0.0f;
    static inline uint64_t s_CurrentTick = 0;
    static inline bool s_HasEngineVersion = false;
    static inline HelmVersion s_EngineVersion;
};
} // namespace Game

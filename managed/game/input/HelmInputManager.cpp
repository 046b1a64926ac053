#include "managed/game/input/HelmInputManager.h"

#include <algorithm>
#include <cfloat>

#include "Platform/Pravix/Exceptions.h"
#include "managed/engine/SystemInfo.h"
#include "managed/engine/Time.h"
#include "managed/game/input/HelmJoystickManager.h"
#include "managed/game/input/HelmLog.h"
#include "managed/game/input/HelmProfile.h"
#include "managed/game/input/HelmText.h"
#include "managed/game/input/actions/HelmKeyChord.h"

namespace Game
{
namespace
{
pravix::String* OrEmpty(pravix::String* text)
{
    return text != nullptr ? text : pravix::String::Empty();
}
} // namespace

void HelmInputManager::EnsureInitialised()
{
    if (s_DeviceList.Get() != nullptr)
        return;
    s_DeviceManagers = pravix::NewObject<ManagerList>();
    s_DeviceManagerTable = pravix::NewObject<ManagerTable>();
    s_DeviceList = pravix::NewObject<DeviceList>();
    s_CurrentDevice = HelmDevice::Null();
}

void HelmInputManager::RequireSetUp()
{
    if (!s_IsSetUp)
        pravix::Throw(pravix::NewObject<pravix::Exception>(
            pravix::Literal<"The input manager is not set up: the HelmManager component sets it up.">()));
}

void HelmInputManager::RunSetupCompleted()
{
    if (!SetupCompleted.HasCallbacks())
        return;
    SetupCompleted.Run();
    SetupCompleted.Clear();
}

bool HelmInputManager::AnyKeyPressed()
{
    return HelmKeyChord::CaptureHeld(true).Count > 0;
}

bool HelmInputManager::RunSetup()
{
    EnsureInitialised();
    if (s_IsSetUp)
        return false;
    s_PlatformName = HelmUpperCase(pravix::String::Concat(
        pravix::String::Concat(OrEmpty(TessalyEngine::SystemInfo::GetOperatingSystem()), pravix::Literal<" ">()),
        OrEmpty(TessalyEngine::SystemInfo::GetDeviceModel())));
    s_StartTime = s_CurrentTime = s_LastUpdateTime = 0.0f;
    s_CurrentTick = 0;
    s_DeviceManagers->Clear();
    s_DeviceManagerTable->Clear();
    s_DeviceList->Clear();
    s_Devices = s_DeviceList;
    s_CurrentDevice = HelmDevice::Null();
    s_IsSetUp = true;
    RunSetupCompleted();
    AddDeviceManagerOfClass<HelmJoystickManager>();
    return true;
}

void HelmInputManager::RunUpdate()
{
    RequireSetUp();
    RunSetupCompleted();
    const uint64_t tick = ++s_CurrentTick;
    if (s_StartTime < FLT_MIN)
        s_StartTime = TessalyEngine::Time::GetRealtimeSinceStartup();
    s_CurrentTime = std::max(0.0f, TessalyEngine::Time::GetRealtimeSinceStartup() - s_StartTime);
    const float delta = s_CurrentTime - s_LastUpdateTime;

    // Each walk takes its count once: a device a manager attaches now joins this tick's device passes.
    const int32_t managerCount = s_DeviceManagers->Count();
    for (int32_t i = 0; i < managerCount; i++)
        (*s_DeviceManagers)[i]->Update(tick, delta);
    s_MenuPressed = false;
    const int32_t deviceCount = s_DeviceList->Count();
    for (int32_t i = 0; i < deviceCount; i++)
        (*s_DeviceList)[i]->Update(tick, delta);
    DevicesUpdated.Run(tick, delta);
    for (int32_t i = 0; i < deviceCount; i++)
    {
        HelmDevice* device = (*s_DeviceList)[i];
        device->Commit(tick, delta);
        if (device->CommandWentDown())
            s_MenuPressed = true;
    }
    DevicesCommitted.Run(tick, delta);
    ChooseCurrentDevice();
    FrameUpdated.Run(tick, delta);
    s_LastUpdateTime = s_CurrentTime;
}

void HelmInputManager::ChooseCurrentDevice()
{
    HelmDevice* previous = CurrentDevice();
    const int32_t count = s_DeviceList->Count();
    for (int32_t i = 0; i < count; i++)
    {
        HelmDevice* device = (*s_DeviceList)[i];
        if (device->LastActiveTick() > CurrentDevice()->LastActiveTick())
            SetCurrentDevice(device);
    }
    if (CurrentDevice() != previous)
        CurrentDeviceChanged.Run(CurrentDevice());
}

void HelmInputManager::RunReset()
{
    EnsureInitialised();
    ResetStarted.Run();
    SetupCompleted.Clear();
    FrameUpdated.Clear();
    ResetStarted.Clear();
    DeviceAttached.Clear();
    DeviceDetached.Clear();
    CurrentDeviceChanged.Clear();
    DevicesUpdated.Clear();
    DevicesCommitted.Clear();
    const int32_t managerCount = s_DeviceManagers->Count();
    for (int32_t i = 0; i < managerCount; i++)
        (*s_DeviceManagers)[i]->Shutdown();
    s_DeviceManagers->Clear();
    s_DeviceManagerTable->Clear();
    // The removed devices are not told: a reset is the end of the library's run, not a detach.
    s_DeviceList->Clear();
    s_CurrentDevice = HelmDevice::Null();
    s_IsSetUp = false;
}

void HelmInputManager::ForgetInputState()
{
    EnsureInitialised();
    const int32_t count = s_DeviceList->Count();
    for (int32_t i = 0; i < count; i++)
    {
        pravix::Array<pravix::Ref<HelmDeviceControl>>* controls = (*s_DeviceList)[i]->Controls();
        for (int32_t code = 0; code < controls->Length(); code++)
            if (HelmDeviceControl* control = controls->Data()[code].Get())
                control->SetZeroTick();
    }
}

void HelmInputManager::OnFocusChanged(bool hasFocus)
{
    if (!hasFocus)
        ForgetInputState();
}

void HelmInputManager::Restart()
{
    RunReset();
    RunSetup();
}

void HelmInputManager::SortDevices()
{
    pravix::Array<pravix::Ref<HelmDevice>>* items = s_DeviceList->Items();
    std::sort(items->Data(), items->Data() + s_DeviceList->Count(),
              [](const pravix::Ref<HelmDevice>& a, const pravix::Ref<HelmDevice>& b)
              { return a.Get()->ListOrder < b.Get()->ListOrder; });
}

void HelmInputManager::AttachDevice(HelmDevice* device)
{
    RequireSetUp();
    pravix::Ref<HelmDevice> attached(device);
    if (!attached->IsAttachable())
        return;
    s_DeviceList->Add(device);
    SortDevices();
    device->SetIsAttached(true);
    DeviceAttached.Run(device);
}

void HelmInputManager::DetachDevice(HelmDevice* device)
{
    RequireSetUp();
    const int32_t index = s_DeviceList->IndexOf(device);
    if (index >= 0)
        s_DeviceList->RemoveAt(index);
    pravix::Ref<HelmDevice>(device)->SetIsAttached(false);
    // The next update that finds a changed device makes it current and tells the listeners then.
    if (device == s_CurrentDevice.Get())
        s_CurrentDevice = HelmDevice::Null();
    DeviceDetached.Run(device);
}

void HelmInputManager::AddDeviceManager(HelmDeviceManager* manager)
{
    RequireSetUp();
    pravix::RuntimeType* type = TypeOf(pravix::Ref<HelmDeviceManager>(manager)->GetClass());
    if (s_DeviceManagerTable->ContainsKey(type))
    {
        HelmLog::Error(pravix::String::Concat(
            pravix::String::Concat(pravix::Literal<"A device manager of class ">(), type->GetFullName()),
            pravix::Literal<" is already added; the new one is ignored.">()));
        return;
    }
    s_DeviceManagers->Add(manager);
    s_DeviceManagerTable->Add(type, manager);
    // Its devices exist before the next device pass.
    manager->Update(s_CurrentTick, s_CurrentTime - s_LastUpdateTime);
}

void HelmInputManager::HideProfileClass(pravix::RuntimeType* type)
{
    pravix::Class* profileBase = HelmProfile::StaticClass();
    if (type != nullptr && type->GetTypeClass() != profileBase && profileBase->IsAssignableFrom(type->GetTypeClass()))
        HelmProfile::HideProfileType(type);
}

pravix::RuntimeType* HelmInputManager::TypeOf(pravix::Class* klass)
{
    return static_cast<pravix::RuntimeType*>(klass->SystemType());
}

HelmDeviceManager* HelmInputManager::DeviceManagerOfClass(pravix::Class* klass)
{
    EnsureInitialised();
    pravix::Ref<HelmDeviceManager> manager;
    return s_DeviceManagerTable->TryGetValue(TypeOf(klass), manager) ? manager.Get() : nullptr;
}

HelmDevice* HelmInputManager::CurrentDevice()
{
    HelmDevice* device = s_CurrentDevice.Get();
    return device != nullptr ? device : HelmDevice::Null();
}

void HelmInputManager::SetCurrentDevice(HelmDevice* device)
{
    s_CurrentDevice = device != nullptr ? device : HelmDevice::Null();
}

HelmVersion HelmInputManager::EngineVersion()
{
    if (!s_HasEngineVersion)
    {
        s_EngineVersion = HelmVersion::OfEngine();
        s_HasEngineVersion = true;
    }
    return s_EngineVersion;
}
} // namespace Game

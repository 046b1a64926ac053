#include "managed/game/input/HelmJoystickManager.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/StringView.h"
#include "Platform/Pravix/SystemType.h"
#include "managed/engine/Application.h"
#include "managed/engine/Input.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmEngineDevice.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmLog.h"
#include "managed/game/input/HelmText.h"
#include "managed/game/input/HelmUnmappedDevice.h"
#include "managed/game/input/profiles/HelmProfileList.h"
#include "managed/game/input/profiles/HelmProfileRegistry.h"

GAME_CLASS(HelmJoystickManager, Game::HelmDeviceManager) {}

namespace Game
{
namespace
{
using pravix::String;

String* Number(int32_t value)
{
    return pravix::Str(std::to_string(value).c_str());
}

String* ClassName(HelmProfile* profile)
{
    return static_cast<pravix::RuntimeType*>(profile->GetClass()->SystemType())->GetName();
}

// Names of input devices the engine lists among its joysticks that are no controllers.
// A null name raises NullReferenceException, which the joystick pass logs.
bool IsIgnored(String* name)
{
    if (name != nullptr && (name->View() == u"Keyboard" || name->View() == u"Mouse"))
        return true;
    const pravix::Ref<String> text(name);
    if (HelmUpperCase(&*text)->Contains(pravix::Literal<"VIRTUAL KEYBOARD">()))
        return true;
    // Two rules of older engines and other platforms; this player's platform code is 8.
    const int32_t platform = TessalyEngine::Application::GetPlatform();
    const HelmVersion engine = HelmInputManager::EngineVersion();
    if (engine.CompareTo(HelmVersion(4, 5, 0, 0)) < 0 && (platform == 0 || platform == 1 || platform == 3) &&
        name->View() == u"Remote")
        return true;
    return engine.CompareTo(HelmVersion(4, 6, 3, 0)) >= 0 && (platform == 7 || platform == 2 || platform == 5) &&
           name->Length() == 0;
}
} // namespace

HelmJoystickManager::HelmJoystickManager()
    : m_SystemProfiles(pravix::NewObject<pravix::List<pravix::Ref<HelmProfile>>>())
{
    AddSystemProfiles();
    RefreshDevices();
}

void HelmJoystickManager::AddSystemProfiles()
{
    pravix::Array<pravix::Ref<String>>* names = HelmProfileList::ProfileNames();
    for (int32_t i = 0; i < names->Length(); i++)
    {
        HelmProfile* profile = HelmProfileRegistry::Create((*names)[i]);
        if (profile == nullptr)
            pravix::Throw(pravix::NewObject<pravix::ArgumentException>(
                String::Concat(pravix::Literal<"No profile class is registered as ">(), (*names)[i])));
        AddSystemProfile(pravix::Cast<HelmJoystickProfile>(profile));
    }
}

void HelmJoystickManager::AddSystemProfile(HelmProfile* profile)
{
    if (pravix::Ref<HelmProfile>(profile)->SuitsThisPlatform())
        m_SystemProfiles->Add(profile);
}

void HelmJoystickManager::Update(uint64_t, float deltaTime)
{
    m_SecondsSinceCheck += deltaTime;
    if (m_SecondsSinceCheck < 1.0f)
        return;
    m_SecondsSinceCheck = 0.0f;
    if (JoystickNamesHash() == m_JoystickHash)
        return;
    HelmLog::Info(pravix::Literal<"The joystick list changed: rebuilding the joystick devices.">());
    DetachDevices();
    RefreshDevices();
}

void HelmJoystickManager::RefreshDevices()
{
    AttachNonJoystickDevices();
    AttachJoysticks();
    m_JoystickHash = JoystickNamesHash();
}

void HelmJoystickManager::DetachDevices()
{
    const int32_t count = Devices()->Count();
    for (int32_t i = 0; i < count; i++)
        HelmInputManager::DetachDevice((*Devices())[i]);
    Devices()->Clear();
}

void HelmJoystickManager::ReloadDevices()
{
    DetachDevices();
    RefreshDevices();
}

void HelmJoystickManager::AttachDevice(HelmDevice* device)
{
    Devices()->Add(device);
    HelmInputManager::AttachDevice(device);
}

void HelmJoystickManager::AttachNonJoystickDevices()
{
    const int32_t count = m_SystemProfiles->Count();
    for (int32_t i = 0; i < count; i++)
    {
        HelmProfile* profile = (*m_SystemProfiles)[i];
        if (profile->IsNotJoystick() && profile->SuitsThisPlatform())
            AttachDevice(pravix::NewObject<HelmEngineDevice>(profile));
    }
}

void HelmJoystickManager::AttachJoysticks()
{
    try
    {
        pravix::Array<pravix::Ref<String>>* names = TessalyEngine::Input::GetJoystickNames();
        for (int32_t i = 0; i < names->Length(); i++)
            DetectJoystick(i + 1, (*names)[i]);
    }
    catch (pravix::Exception* exception)
    {
        HelmLog::Error(exception->GetMessage());
        HelmLog::Error(exception->GetStackTrace() != nullptr ? exception->GetStackTrace() : String::Empty());
    }
}

void HelmJoystickManager::DetectJoystick(int32_t joystickNumber, String* joystickName)
{
    if (IsIgnored(joystickName))
        return;
    HelmProfile* found = nullptr;
    const int32_t count = m_SystemProfiles->Count();
    for (int32_t i = 0; i < count && found == nullptr; i++)
        if ((*m_SystemProfiles)[i]->MatchesJoystickName(joystickName))
            found = (*m_SystemProfiles)[i];
    for (int32_t i = 0; i < count && found == nullptr; i++)
        if ((*m_SystemProfiles)[i]->MatchesFallbackPattern(joystickName))
            found = (*m_SystemProfiles)[i];

    String* prefix = pravix::Literal<"Joystick ">();
    if (found != nullptr && !HelmProfile::IsProfileTypeHidden(found))
    {
        AttachDevice(pravix::NewObject<HelmEngineDevice>(found, joystickNumber));
        HelmLog::Info(pravix::String::Concat({prefix, Number(joystickNumber),
                                              pravix::Literal<" attached with profile ">(), ClassName(found),
                                              pravix::Literal<" (">(), found->DisplayName(), pravix::Literal<").">()}));
        return;
    }
    if (found != nullptr)
    {
        HelmLog::Info(pravix::String::Concat(
            {prefix, Number(joystickNumber), pravix::Literal<" matches the hidden profile ">(), ClassName(found),
             pravix::Literal<" (">(), found->DisplayName(), pravix::Literal<"): no device.">()}));
        return;
    }
    HelmLog::Warning(
        pravix::String::Concat({prefix, Number(joystickNumber), pravix::Literal<" matches no profile: \"">(),
                                joystickName, pravix::Literal<"\" gets an unmapped device.">()}));
    AttachDevice(
        pravix::NewObject<HelmUnmappedDevice>(pravix::NewObject<HelmUnmappedProfile>(joystickName), joystickNumber));
}

int32_t HelmJoystickManager::JoystickNamesHash()
{
    pravix::Array<pravix::Ref<String>>* names = TessalyEngine::Input::GetJoystickNames();
    uint32_t hash = 527u + static_cast<uint32_t>(names->Length());
    for (String* name : *names)
        hash = hash * 31u + static_cast<uint32_t>(pravix::Ref<String>(name)->GetHashCode());
    return static_cast<int32_t>(hash);
}
} // namespace Game

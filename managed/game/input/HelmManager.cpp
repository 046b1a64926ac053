#include "managed/game/input/HelmManager.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmEngineDevice.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/profiles/HelmProfileRegistry.h"
#include "managed/game/input/ui/HelmUtility.h"

GAME_CLASS(HelmManager, Game::GameGenericSingleton<Game::HelmManager>) {}

namespace Game
{
HelmManager::HelmManager() : CustomProfileClassNames(pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>()) {}

void HelmManager::OnEnable()
{
    if (!EnforceSingleInstance())
        return;
    HelmInputManager::SetYAxisInverted(YAxisInverted);
    HelmInputManager::SetAuxiliaryFlag(AuxiliaryFlag);
    HelmInputManager::SetAuxiliaryValue1(AuxiliaryValue1 > 0 ? AuxiliaryValue1 : 0);
    HelmInputManager::SetAuxiliaryValue2(AuxiliaryValue2 > 0 ? AuxiliaryValue2 : 0);
    if (m_SceneLoaded.Get() == nullptr)
    {
        m_SceneLoaded =
            TessalyEngine::SceneManagement::SceneManager::SceneLoadedAction::Create(this, &HelmManager::OnSceneLoaded);
        TessalyEngine::SceneManagement::SceneManager::AddSceneLoaded(m_SceneLoaded);
    }
    if (HelmInputManager::RunSetup())
    {
        if (LogLibraryMessages)
        {
            TessalyEngine::Debug::WriteInfo(
                pravix::String::Concat(pravix::String::Concat(pravix::Literal<"Helm input library ">(),
                                                              HelmInputManager::LibraryVersion().ToString()),
                                       pravix::Literal<" is set up.">()));
            if (m_Relay.Get() == nullptr)
            {
                m_Relay = HelmLogCallback::Create(this, &HelmManager::RelayLogMessage);
                HelmLog::AddMessageLogged(m_Relay);
            }
        }
        AttachCustomProfileDevices();
    }
    if (KeepAcrossScenes)
        TessalyEngine::Object::DontDestroyOnLoad(this);
}

void HelmManager::AttachCustomProfileDevices()
{
    const int32_t count = CustomProfileClassNames.Get() != nullptr ? CustomProfileClassNames->Count() : 0;
    for (int32_t i = 0; i < count; i++)
    {
        pravix::String* name = (*CustomProfileClassNames)[i];
        HelmProfile* profile = HelmProfileRegistry::Create(name);
        if (profile == nullptr)
        {
            TessalyEngine::Debug::WriteError(
                pravix::String::Concat(pravix::Literal<"No device profile class is registered under the name ">(),
                                       name != nullptr ? name : pravix::String::Empty()));
            continue;
        }
        HelmInputManager::AttachDevice(pravix::NewObject<HelmEngineDevice>(profile));
    }
}

void HelmManager::ResetManager()
{
    if (m_SceneLoaded.Get() != nullptr)
    {
        TessalyEngine::SceneManagement::SceneManager::RemoveSceneLoaded(m_SceneLoaded);
        m_SceneLoaded = nullptr;
    }
    if (m_Relay.Get() != nullptr)
    {
        HelmLog::RemoveMessageLogged(m_Relay);
        m_Relay = nullptr;
    }
    HelmInputManager::RunReset();
}

void HelmManager::OnDisable()
{
    if (TessalyEngine::Object::AreSame(Instance(), this))
        ResetManager();
}

void HelmManager::Update()
{
    if (!UpdateInFixedStep || HelmUtility::NearZero(TessalyEngine::Time::GetTimeScale()))
        HelmInputManager::RunUpdate();
}

void HelmManager::FixedUpdate()
{
    if (UpdateInFixedStep)
        HelmInputManager::RunUpdate();
}

void HelmManager::OnApplicationFocus(bool hasFocus)
{
    HelmInputManager::OnFocusChanged(hasFocus);
}

void HelmManager::OnApplicationPause(bool paused)
{
    HelmInputManager::OnPauseChanged(paused);
}

void HelmManager::OnApplicationQuit()
{
    ResetManager();
}

void HelmManager::OnSceneLoaded(TessalyEngine::SceneManagement::Scene, TessalyEngine::SceneManagement::LoadSceneMode)
{
    HelmInputManager::OnSceneLoaded();
}

void HelmManager::RelayLogMessage(HelmLogMessage message)
{
    switch (message.Type)
    {
    case HelmLogType::Info:
        TessalyEngine::Debug::WriteInfo(message.Text);
        break;
    case HelmLogType::Warning:
        TessalyEngine::Debug::WriteWarning(message.Text);
        break;
    case HelmLogType::Error:
        TessalyEngine::Debug::WriteError(message.Text);
        break;
    }
}
} // namespace Game

#include "managed/game/content/SceneLoader.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Application.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Resources.h"
#include "managed/engine/SceneManagement/SceneManager.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/TeamRevealScreen.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/SceneRoles.h"

GAME_CLASS(SceneLoader, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::GameObject;

pravix::Ref<pravix::String> SceneLoader::targetScene;
pravix::Ref<ContentEntry> SceneLoader::pendingEntry;

void SceneLoader::SetEntryPreparer(EntryPreparer preparer)
{
    s_EntryPreparer = preparer;
}

void SceneLoader::LoadScene(pravix::String* name)
{
    TessalyEngine::Debug::WriteInfo(pravix::String::Concat(LogPrefix(), name));
    targetScene = name;
    if (GameObject* parent = GameObject::Find(OverlayParentName()))
    {
        auto* overlay =
            pravix::Cast<GameObject>(TessalyEngine::Object::Instantiate(TessalyEngine::Resources::Load(OverlayPath())));
        if (overlay != nullptr)
        {
            overlay->GetTransform()->SetParent(parent->GetTransform());
            overlay->GetTransform()->SetLocalScale(TessalyEngine::Vector3(1, 1, 1));
            overlay->GetTransform()->SetLocalPosition(TessalyEngine::Vector3(0, 0, 0));
        }
    }
    // A paused game must not stay paused in the next scene.
    TessalyEngine::Time::SetTimeScale(1.0f);
    TessalyEngine::SceneManagement::SceneManager::LoadScene(LoadingSceneName());
}

ContentEntry* SceneLoader::PrepareEntry(ContentEntry* entry)
{
    if (s_EntryPreparer == nullptr)
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(NoPreparerText()));
    return s_EntryPreparer(entry);
}

void SceneLoader::Start()
{
    if (pendingEntry.Get() != nullptr)
    {
        ContentDatabase::SetCurrentEntry(PrepareEntry(pendingEntry.Get()));
        pendingEntry = nullptr;
    }
    PlayerProfile::Instance()->GetGameObject()->SetActive(true);
    if (GameObject::Find(CompanionName()) == nullptr)
    {
        pravix::String* path =
            TessalyEngine::Application::GetIsMobilePlatform() ? MobileCompanionPath() : DesktopCompanionPath();
        auto* companion =
            pravix::Cast<GameObject>(TessalyEngine::Object::Instantiate(TessalyEngine::Resources::Load(path)));
        companion->SetName(CompanionName());
        TessalyEngine::Object::DontDestroyOnLoad(companion);
    }
    Invoke(LoadTargetName(), kLoadDelay);
}

void SceneLoader::LoadTarget()
{
    // The team is revealed before play goes on, once for each slot and entry: a battle whose reveal has not
    // been shown waits behind the reveal's scene, which asks for the battle again once it is over.
    if (targetScene->Equals(SceneRoles::BattleScene()) && !TeamRevealScreen::WasShown())
    {
        TessalyEngine::Debug::WriteInfo(pravix::String::Concat(LogPrefix(), TeamRevealScreen::SceneName()));
        TessalyEngine::SceneManagement::SceneManager::LoadScene(TeamRevealScreen::SceneName());
        return;
    }
    TessalyEngine::SceneManagement::SceneManager::LoadScene(targetScene.Get());
}
} // namespace Game

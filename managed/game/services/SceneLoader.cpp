#include "managed/game/services/SceneLoader.h"

#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Resources.h"
#include "managed/engine/SceneManagement/SceneManager.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(SceneLoader, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::GameObject;

pravix::Ref<pravix::String> SceneLoader::targetScene;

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
} // namespace Game

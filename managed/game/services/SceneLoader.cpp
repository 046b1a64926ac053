#include "managed/game/services/SceneLoader.h"

#include "managed/engine/Debug.h"
#include "managed/engine/SceneManagement/SceneManager.h"
#include "managed/engine/Time.h"

namespace Game
{
void SceneLoader::LoadScene(pravix::String* name)
{
    TessalyEngine::Debug::WriteInfo(pravix::String::Concat(LogPrefix(), name));
    targetScene = name;
    TessalyEngine::Time::SetTimeScale(1.0f);
    TessalyEngine::SceneManagement::SceneManager::LoadSceneAsync(LoadingScene());
}
} // namespace Game

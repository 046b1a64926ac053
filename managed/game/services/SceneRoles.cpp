#include "managed/game/services/SceneRoles.h"

#include "managed/engine/SceneManagement/SceneManager.h"

namespace Game
{
pravix::String* SceneRoles::ActiveScene()
{
    return TessalyEngine::SceneManagement::SceneManager::GetActiveScene().GetName();
}

bool SceneRoles::IsActive(pravix::String* role)
{
    pravix::String* active = ActiveScene();
    return active != nullptr && active->Equals(role);
}
} // namespace Game

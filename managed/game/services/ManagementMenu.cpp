#include "managed/game/services/ManagementMenu.h"

#include "managed/engine/Debug.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/SceneLoader.h"

GAME_CLASS(ManagementMenu, TessalyEngine::PravixBehaviour)
{
    c.Method("Open", &Game::ManagementMenu::Open);
}

namespace Game
{
void ManagementMenu::Open(pravix::String* scene)
{
    TessalyEngine::Debug::WriteInfo(pravix::String::Concat(LogPrefix(), scene));
    GameDataStore* store = GameDataStore::Instance();
    if (!pravix::String::IsNullOrEmpty(store->currentPath) && !store->isSaved)
        store->Save(false);
    SceneLoader::LoadScene(scene);
}
} // namespace Game

#include "managed/game/state/BoardLayout.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/BoardObject.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/SpawnPoint.h"

GAME_CLASS(BoardLayout, TessalyEngine::PravixBehaviour) {}

namespace Game
{
BoardLayout::BoardLayout()
    : positions(pravix::NewObject<pravix::List<TessalyEngine::Vector2>>()),
      cells(pravix::NewObject<pravix::List<pravix::Ref<GridCell>>>()),
      propObjects(pravix::NewObject<pravix::List<pravix::Ref<TessalyEngine::GameObject>>>()),
      specialPoints(pravix::NewObject<pravix::List<TessalyEngine::Vector2>>()),
      boardObjects(pravix::NewObject<pravix::List<pravix::Ref<BoardObject>>>()),
      spawnPoints(pravix::NewObject<pravix::List<pravix::Ref<SpawnPoint>>>())
{
}

void BoardLayout::Start()
{
    TessalyEngine::Transform* transform = GetTransform();
    TessalyEngine::Transform* part = transform->Find(BackdropName());
    backdrop = part != nullptr ? part->GetGameObject() : nullptr;
    part = transform->Find(ForegroundName());
    foreground = part != nullptr ? part->GetGameObject() : nullptr;
}
} // namespace Game

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/uitoolkit/tweens/KiteTweenAlpha.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"
#include "managed/game/world/GridBoard.h"

namespace Game
{
pravix::Routine GameStateHub::MakeCellSwitchRoutine(bool closed, float x, float y)
{
    GridBoard* board = GridBoard::Instance();
    pravix::Ref<GridCell> cell;
    if (!TessalyEngine::Object::IsAlive(board) || board->cells.Get() == nullptr ||
        !board->cells->TryGetValue(TessalyEngine::Vector2(x, y), cell))
        co_return;
    if (closed)
    {
        cell->SetKind(GridCell::kBlocked);
        cell->GetGameObject()->SetActive(false);
    }
    else
    {
        cell->GetGameObject()->SetActive(true);
        cell->SetKind(GridCell::kFree);
    }
}

pravix::Routine GameStateHub::MakeFadeObjectRoutine(pravix::String* objectName, float alpha)
{
    TessalyEngine::GameObject* target = TessalyEngine::GameObject::Find(objectName);
    if (target == nullptr)
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(
            pravix::String::Concat(pravix::Literal<"no object named ">(), objectName)));
    pravix::Array<pravix::Ref<KiteWidget>>* widgets = target->CollectComponentsInChildren<KiteWidget>(true);
    for (int32_t i = 0; i < widgets->Length(); i++)
        KiteTweenAlpha::StartOn((*widgets)[i]->GetGameObject(), 0.5f, alpha);
    co_return;
}
} // namespace Game

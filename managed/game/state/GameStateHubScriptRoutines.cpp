#include <vector>

#include "Platform/Pravix/Class.h"
#include "Platform/Pravix/ElementType.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/uitoolkit/tweens/KiteTweenAlpha.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
namespace gamestatehubscriptroutinesdetail
{
// The first two number fields of the object in declaration order, its base classes' first; false when it
// has fewer.
bool ReadFirstTwoNumbers(pravix::Object* object, float& first, float& second)
{
    std::vector<const pravix::Class*> chain;
    for (const pravix::Class* k = object->GetClass(); k != nullptr; k = k->parent)
        chain.insert(chain.begin(), k);
    float found[2] = {};
    int32_t count = 0;
    for (const pravix::Class* k : chain)
        for (const pravix::Field& field : k->fields)
        {
            if (count == 2)
                break;
            if ((field.flags & pravix::kFieldStatic) != 0 || field.type == nullptr || field.type->byRef)
                continue;
            const char* at = reinterpret_cast<const char*>(object) + field.offset;
            switch (field.type->kind)
            {
            case pravix::kElementI4:
                found[count++] = static_cast<float>(*reinterpret_cast<const int32_t*>(at));
                break;
            case pravix::kElementR4:
                found[count++] = *reinterpret_cast<const float*>(at);
                break;
            case pravix::kElementR8:
                found[count++] = static_cast<float>(*reinterpret_cast<const double*>(at));
                break;
            default:
                break;
            }
        }
    first = found[0];
    second = found[1];
    return count == 2;
}
} // namespace gamestatehubscriptroutinesdetail
using namespace gamestatehubscriptroutinesdetail;

pravix::Routine GameStateHub::MakePanToBoardFocusRoutine()
{
    GridBoard* board = GridBoard::Instance();
    CameraController* camera = CameraController::Instance();
    float x = 0;
    float y = 0;
    if (!TessalyEngine::Object::IsAlive(board) || board->focusPoint.Get() == nullptr ||
        !ReadFirstTwoNumbers(board->focusPoint, x, y))
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(
            pravix::Literal<"the board has no focus point with a grid position">()));
    if (camera == nullptr)
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(pravix::Literal<"no camera controller">()));
    co_yield camera->MakePanToCellRoutine(0, x, y);
}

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

pravix::Routine GameStateHub::MakePlacementRoutine([[maybe_unused]] int32_t value, [[maybe_unused]] int32_t order,
                                                   pravix::Object* subject, [[maybe_unused]] bool flag,
                                                   [[maybe_unused]] int32_t count, pravix::Object* place,
                                                   [[maybe_unused]] float amount)
{
    [[maybe_unused]] pravix::Ref<GameStateHub> hub = this;
    [[maybe_unused]] pravix::Ref<pravix::Object> heldSubject = subject;
    [[maybe_unused]] pravix::Ref<pravix::Object> heldPlace = place;
    co_return;
}

pravix::Routine GameStateHub::MakeNamedFocusRoutine(pravix::String* unitName)
{
    [[maybe_unused]] pravix::Ref<pravix::String> name = unitName;
    co_return;
}
} // namespace Game

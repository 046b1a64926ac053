#include "Platform/Pravix/Heap.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
pravix::Routine CameraController::MakeFocusTargetRoutine(int32_t target, int32_t)
{
    GameStateHub* hub = GameStateHub::Instance();
    if (target == 9)
    {
        pravix::List<pravix::Ref<GridUnit>>* listed = GameContentLists::Instance()->markedUnits;
        if (listed != nullptr && listed->Count() > 0)
        {
            GridUnit* last = (*listed)[listed->Count() - 1];
            co_yield StartCoroutine(MakePanToCellRoutine(0, last->cellX, last->cellY).Get());
        }
        co_return;
    }
    if ((target < 0 || target > 6) && target != GridUnit::kMemberlessId)
        co_return;
    const int32_t index =
        hub->IndexOfMemberId(target == GridUnit::kMemberlessId ? target : MemberIdFromCharacter(target));
    if (index >= 0)
        co_yield StartCoroutine(MakeFocusUnitRoutine(index, 0).Get());
}
} // namespace Game

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Object.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
bool ReactionDirector::MovesCameraFor(int32_t kind)
{
    return TessalyEngine::Object::IsAlive(CameraController::Instance()) &&
           kind != static_cast<int32_t>(SpeakerKind::Narrator);
}

pravix::Routine ReactionDirector::FocusSpeaker(ScriptLine* line, int32_t kind)
{
    pravix::Ref<CameraController> camera = CameraController::Instance();
    if (kind == static_cast<int32_t>(SpeakerKind::AnySideOneUnit) ||
        kind == static_cast<int32_t>(SpeakerKind::ListedUnit))
    {
        GameContentLists* lists = GameContentLists::Instance();
        GridUnit* unit = kind == static_cast<int32_t>(SpeakerKind::AnySideOneUnit)
                             ? GameStateHub::Instance()->PickRandomSideOneUnit()
                         : line->contentValue == 0 ? lists->GetLastSpawned()
                                                   : lists->PickSpawnedByKind(line->contentValue);
        if (unit == nullptr)
            pravix::Throw(
                pravix::NewObject<pravix::InvalidOperationException>(pravix::Str("no unit to speak the line")));
        co_yield camera->MakePanToCellRoutine(1, unit->cellX, unit->cellY);
    }
    if (kind != static_cast<int32_t>(SpeakerKind::ListedUnit))
        co_yield camera->MakeFocusTargetRoutine(kind, 1);
}
} // namespace Game

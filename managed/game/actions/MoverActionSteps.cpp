#include "managed/game/actions/MoverActionSteps.h"

#include <optional>

#include "managed/engine/Transform.h"
#include "managed/engine/Vector3.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/DashAction.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/ThreatRushAction.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitAI.h"

namespace Game
{
namespace MoverActionSteps
{
using TessalyEngine::Vector3;

pravix::Routine LeapToTarget(ActionScriptBase* action)
{
    Steps::Sound(DashAction::DashSound(), 0.4f, 1.0f, 0.11f);
    Steps::Animation(action, DashAction::DashAnimation(), false);
    const Vector3 stand = SupportSteps::StandPoint(action->targetCell);
    co_yield action->StartCoroutine(
        pravix::Ref<GridUnit>(action->owner)->MakeDashRoutine(0, stand.x, stand.y, stand.z, 1.0f).Get());
    Steps::Animation(action, DashAction::LandingAnimation(), true);
    SupportSteps::MoveOwner(action, action->targetCell);
    co_yield Steps::WaitForEnd(action);
    co_yield Steps::WaitSeconds(0.5f);
}

pravix::Routine RushToTarget(ActionScriptBase* action, float rushVolume, float loopVolume, int32_t turns, int32_t value)
{
    pravix::Ref<GridUnit> unit = action->owner;
    if (CameraController* camera = CameraController::Instance())
        camera->SetModeAndIndex(1, GameStateHub::Instance()->activeIndex);
    Steps::Animation(action, ThreatRushAction::RushAnimation(), false);
    Steps::Sound(ThreatRushAction::RushSound(), rushVolume, 1.0f, 0.1f);
    co_yield Steps::WaitForEnd(action);
    Steps::LoopingAnimation(action, ThreatRushAction::JumpAnimation(), false);
    Steps::LoopingSoundGuard loop;
    loop.source = Steps::LoopingSound(ThreatRushAction::RushLoopSound(), loopVolume, 0, false);
    const Vector3 stand = SupportSteps::StandPoint(action->targetCell);
    co_yield action->StartCoroutine(unit->MakeWalkRoutine(0, stand.x, stand.y, stand.z, 1.0f).Get());
    SupportSteps::MoveOwner(action, action->targetCell);
    loop.Stop();
    Steps::Animation(action, ThreatRushAction::RushLandingAnimation(), true);
    Steps::Sound(ThreatRushAction::RushSound(), rushVolume, 1.0f, 0.1f);
    pravix::Ref<pravix::List<pravix::Ref<ActionResolver>>> around =
        GameStateHub::Instance()->FindUnitsInSquare(0, 1, action->targetCell.x, action->targetCell.y);
    for (int32_t i = 0; i < around->Count(); i++)
    {
        auto* effect = AttachTimedEffect<RushEffect>("RushEffect", true, (*around)[i], unit->GetGroup(), turns);
        pravix::Ref<RushEffect>(effect)->movePenalty = value;
    }
    co_yield Steps::WaitSeconds(0.4f);
    co_yield Steps::WaitForEnd(action);
    unit->moved = true;
}
} // namespace MoverActionSteps
} // namespace Game

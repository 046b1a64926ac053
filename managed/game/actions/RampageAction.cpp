#include "managed/game/actions/RampageAction.h"

#include <string>

#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(RampageAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
} // namespace

pravix::Routine RampageAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    co_yield Steps::SpokenReaction(this, 103);
    unit->ShowMoveCells();
    if (unit->moveCells->Count() > 0)
    {
        const Vector2 to = (*unit->moveCells)[TessalyEngine::Random::Range(0, unit->moveCells->Count())];
        Steps::Note([&] { return "move to " + Steps::Number(to.x) + "," + Steps::Number(to.y); });
        co_yield StartCoroutine(unit->MakeMoveToCellRoutine(to.x, to.y).Get());
    }
    unit->moved = true;
    unit->ClearMoveCells();
    co_yield Steps::PanToCell(this, 1, ActionSteps::CellOf(unit));
    co_yield Steps::PulseZoom(this, 0.25f);
    Steps::LoopingAnimation(this, StrikeNames::ActionAnimation(), false);
    Steps::LoopingSoundGuard roar;
    roar.source = Steps::LoopingSound(RoarSound(), 0.6f, 0, true);
    co_yield Steps::WaitSeconds(1.0f);
    co_yield Steps::PulseZoom(this, 0.22f);
    co_yield Steps::WaitSeconds(1.0f);
    co_yield Steps::PulseZoom(this, 0.2f);
    co_yield Steps::WaitSeconds(1.0f);
    Steps::PulseZoom(this, 0.3f);
    pravix::Ref<CellList> keys = unit->targetCells;
    if (keys->Count() > 0)
        co_yield Steps::PanToCell(this, 1, (*keys)[0]);
    for (int32_t i = 0; i < keys->Count(); i++)
    {
        co_yield Steps::PanToCell(this, 0, (*keys)[i]);
        pravix::Ref<ActionResolver> target = Steps::OccupantAt((*keys)[i]);
        Steps::Sound(ImpactSound(), 0.6f, 1.0f, 0);
        Steps::EffectAt(ActionResolver::HurtName(), target, EffectAnchor::kCentre, KitePivot::kBottom);
        Steps::Strike(this, target, hitAmount, owner);
        co_yield Steps::WaitSeconds(0.05f);
    }
    co_yield Steps::WaitSeconds(0.2f);
    roar.Stop();
    Steps::Animation(this, StrikeNames::FinishAnimation(), true);
}
} // namespace Game

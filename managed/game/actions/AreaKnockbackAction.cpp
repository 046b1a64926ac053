#include "managed/game/actions/AreaKnockbackAction.h"

#include <vector>

#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BossStepNames.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(AreaKnockbackAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
} // namespace

pravix::Routine AreaKnockbackAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::FacingReaction(this, 127);
    co_yield Steps::WindUp(this, BossStepNames::SkillAnimation(), AreaSound(), 0.6f, 0.79f, 8);
    pravix::Ref<CellList> cells = MarkedCells();
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        pravix::Ref<ActionResolver> unit = Steps::OccupantAt((*cells)[i]);
        Steps::EffectAt(AreaEffect(), unit, EffectAnchor::kCentre, KitePivot::kBottom);
        Steps::Strike(this, unit, Steps::DamageRoll(this, power), owner);
        Steps::Knockback(this, unit, knockbackCells);
        co_yield Steps::WaitSeconds(0.1f);
    }
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game

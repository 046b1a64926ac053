#include "managed/game/actions/RushAction.h"

#include <cstdint>

#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/DashAreaActionSteps.h"
#include "managed/game/actions/LineScan.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(RushAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using ResolverList = pravix::List<pravix::Ref<ActionResolver>>;
} // namespace

pravix::Routine RushAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    co_yield Steps::FacingReaction(this, 33);
    Steps::LoopingAnimation(this, RushAnimation(), true);
    Steps::LoopingSoundGuard rush;
    rush.source = Steps::LoopingSound(RushSound(), 0.5f, 0, false);
    LineScan scan;
    co_yield DashAreaActionSteps::DashWalkLine(this, 2.0f, scan);
    pravix::Ref<ResolverList> hits = scan.struck;
    for (int32_t i = 0; i < hits->Count(); i++)
    {
        pravix::Ref<ActionResolver> hit = (*hits)[i];
        Steps::HurtEffectAt(hit);
        Steps::Strike(this, hit, Steps::ScaledRoll(this, power), unit);
        co_yield Steps::WaitSeconds(0.01f);
    }
    unit->TakeCell(scan.stop);
    rush.Stop();
    Steps::Animation(this, SpriteView::IdleName(), true);
    Steps::Sound(RushEndSound(), 0.4f, 1.0f, 0);
    co_yield Steps::WaitSeconds(0.5f);
}
} // namespace Game

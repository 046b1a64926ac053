#include "managed/game/actions/LineDashThroughAction.h"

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
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(LineDashThroughAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using ResolverList = pravix::List<pravix::Ref<ActionResolver>>;
} // namespace

pravix::Routine LineDashThroughAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    co_yield Steps::SpokenReaction(this, 106);
    co_yield Steps::PlayToEnd(this, WindUpAnimation(), WindUpSound(), 0.33f, 0.1f);
    Steps::LoopingAnimation(this, DashAnimation(), true);
    Steps::LoopingSoundGuard dash;
    dash.source = Steps::LoopingSound(DashSound(), 0.35f, 0, false);
    targetCell = LineScan::Landing(ActionSteps::CellOf(unit), targetCell, dashReach);
    LineScan scan;
    co_yield DashAreaActionSteps::DashWalkLine(this, 3.0f, scan);
    pravix::Ref<ResolverList> hits = scan.struck;
    for (int32_t i = 0; i < hits->Count(); i++)
    {
        pravix::Ref<ActionResolver> hit = (*hits)[i];
        Steps::NumberedVoice(HitSoundPrefix(), 4, 0.4f, 1.0f, 0);
        Steps::HurtEffectAt(hit);
        Steps::Strike(this, hit, Steps::DamageRoll(this, power), unit);
        co_yield Steps::WaitSeconds(0.05f);
    }
    unit->TakeCell(scan.stop);
    dash.Stop();
    co_yield Steps::PlayToEnd(this, LandingAnimation(), LandingSound(), 0.22f, 0);
    co_yield Steps::WaitSeconds(0.5f);
}
} // namespace Game

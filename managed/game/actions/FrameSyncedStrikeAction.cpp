#include "managed/game/actions/FrameSyncedStrikeAction.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BasicStrikeAction.h"
#include "managed/game/actions/DoubleBeatStrikeAction.h"
#include "managed/game/actions/StrikeCleaveBurstActionSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(FrameSyncedStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine FrameSyncedStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    Steps::Animation(this, DoubleBeatStrikeAction::DoubleAnimation(), true);
    pravix::Ref<ActionResolver> struck = Steps::LookUpTarget(this);
    co_yield Steps::WaitForNamedFrame(this, FirstFrame());
    StrikeCleaveBurstActionSteps::PlacedAt(ActionResolver::HurtName(), struck, 0, KitePivot::kCenter);
    Steps::Sound(HeavyHitSound(), 1.0f, 1.0f, 0);
    Steps::Strike(this, struck, Steps::DamageRoll(this, power), owner);
    co_yield Steps::WaitForNamedFrame(this, SecondFrame());
    StrikeCleaveBurstActionSteps::PlacedAt(ActionResolver::HurtName(), struck, 0, KitePivot::kCenter);
    Steps::Sound(HeavyHitSound(), 1.0f, 1.0f, 0);
    co_yield Steps::Knockback(this, struck, 2);
}
} // namespace Game

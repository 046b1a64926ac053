#include "managed/game/actions/AfflictStrikeAction.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BasicStrikeAction.h"
#include "managed/game/actions/MarkedCleaveAction.h"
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

GAME_CLASS(AfflictStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine AfflictStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    co_yield StartCoroutine(StrikeCleaveBurstActionSteps::WindUp(this, 0.6f).Get());
    Steps::Animation(this, MarkedCleaveAction::SwingAnimation(), false);
    pravix::Ref<ActionResolver> struck = strike->target;
    Steps::EffectAt(MarkedCleaveAction::ImpactEffect(), struck, EffectAnchor::kCentre, KitePivot::kBottom);
    Steps::Sound(MarkedCleaveAction::ImpactSound(), 0.6f, 1.0f, 0);
    Steps::Strike(this, struck, Steps::DamageRoll(this, power), owner);
    co_yield Steps::Knockback(this, struck, 1);
    co_yield Steps::WaitSeconds(0.1f);
    StrikeCleaveBurstActionSteps::AddStrikeAffliction(this, struck, effectTurns, effectValue);
    co_yield Steps::WaitSeconds(0.2f);
    Steps::Animation(this, SpriteView::IdleName(), true);
}
} // namespace Game

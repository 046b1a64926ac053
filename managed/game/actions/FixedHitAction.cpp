#include "managed/game/actions/FixedHitAction.h"

#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/MarkBurstHitActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(FixedHitAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine FixedHitAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Turn(this);
    ActionSteps::Animation(this, FixedHitAnimation(), true);
    co_yield ActionSteps::WaitForEnd(this);
    pravix::Ref<ActionResolver> struck = ActionSteps::LookUpTarget(this);
    // Over the struck unit's own widgets; one drawn without any gives its unit's depth.
    KiteWidget* widget = struck->GetComponentInChildren<KiteWidget>();
    MarkBurstHitActionSteps::EffectOver(ActionResolver::HurtName(), struck,
                                        (widget != nullptr ? widget->GetDepth() : struck->GetUnitDepth()) + 1);
    ActionSteps::Sound(ShotSound(), 1.0f, 1.0f, 0);
    ActionSteps::Strike(this, struck, owner->attackValue, owner.Get());
}
} // namespace Game

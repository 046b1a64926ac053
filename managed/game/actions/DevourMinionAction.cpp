#include "managed/game/actions/DevourMinionAction.h"

#include <optional>

#include "managed/engine/Vector2.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BossState.h"
#include "managed/game/actions/MinionMarker.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(DevourMinionAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine DevourMinionAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<ActionResolver> minion = Steps::LookUpTarget(this);
    pravix::Ref<MinionMarker> marker = minion->GetComponent<MinionMarker>();
    if (marker == nullptr)
        co_return;
    co_yield Steps::FacingReaction(this, 123);
    Steps::Sound(DevourSound(), 0.55f, 1.0f, 0.92f);
    Steps::Animation(this, DevourAnimation(), true);
    co_yield Steps::WaitForEnd(this);
    Steps::HurtEffectAt(minion);
    Steps::SetAiWeights(this, marker->ownerActionName, 1.0f);
    pravix::Ref<GridUnit>(owner)->GetComponent<BossState>()->summonCount = 0;
    Steps::Strike(this, minion, kDevourDamage, owner);
}
} // namespace Game

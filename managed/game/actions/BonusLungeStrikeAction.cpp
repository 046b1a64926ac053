#include "managed/game/actions/BonusLungeStrikeAction.h"

#include <cstdint>

#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StandardStrikeAction.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(BonusLungeStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine BonusLungeStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::FacingReaction(this, 27);
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    pravix::Ref<TeamMember> member = pravix::Ref<GridUnit>(owner)->member;
    const float scale = (member->GetStatBonusA() + 1.0f) + member->GetStatBonus();
    const int32_t amount = TruncateToInt(static_cast<float>(Steps::ScaledRoll(this, damageFactor)) * scale);
    co_yield StartCoroutine(MakeOwnerLungeRoutine().Get());
    Steps::Animation(this, LungeAnimation(), true);
    Steps::Sound(SoundA(), 0.6f, 1.0f, 0.05f);
    Steps::Sound(SoundB(), 0.6f, 1.0f, 0.26f);
    Steps::Sound(SoundC(), 0.6f, 1.0f, 0.4f);
    co_yield Steps::WaitForNamedFrame(this, ImpactFrame());
    Steps::PlacedEffect(ImpactEffect(), target, 0.035f, target->GetUnitDepth() + 1);
    co_yield Steps::WaitForNamedFrame(this, HitFrame());
    co_yield Steps::Strike(this, target, amount, owner);
    co_yield Steps::WaitForEnd(this);
    co_yield StartCoroutine(MakeReturnRoutine().Get());
}
} // namespace Game

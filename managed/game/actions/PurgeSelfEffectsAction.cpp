#include "managed/game/actions/PurgeSelfEffectsAction.h"

#include "Platform/Pravix/Array.h"
#include "managed/engine/Random.h"
#include "managed/engine/TypedComponentQueries.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/CleansingRelocationActionSteps.h"
#include "managed/game/actions/ReversalComponent.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/GameGenerics.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(PurgeSelfEffectsAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using EffectArray = pravix::Array<pravix::Ref<UnitEffectBase>>;
} // namespace

pravix::Routine PurgeSelfEffectsAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    co_yield ActionSteps::PlayToEnd(this, CastAnimation(), CastSound(), 0.6f, 0);
    pravix::Ref<EffectArray> effects = CleansingRelocationActionSteps::EffectsOn(pravix::Ref<GridUnit>(owner).Get());
    for (int32_t i = 0; i < effects->Length(); i++)
        if (TessalyEngine::Object::IsAlive((*effects)[i]))
            co_yield SupportSteps::EndEffect(this, (*effects)[i]);
    co_yield ActionSteps::WaitSeconds(0.05f);
}
} // namespace Game

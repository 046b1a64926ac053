#include "managed/game/state/KindNeverHitsMarkedRule.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(KindNeverHitsMarkedRule, Game::ConditionRule) {}

namespace Game
{
using pravix::String;

void KindNeverHitsMarkedRule::ReportHit(String* name)
{
    if (*subject->ToLowerInvariant() == *name->ToLowerInvariant())
        achievable = false;
}

String* KindNeverHitsMarkedRule::GetDescription()
{
    return Replace(GetText(), GoalTexts::ItemPlaceholder(), LocalizedSubject(subject));
}
} // namespace Game

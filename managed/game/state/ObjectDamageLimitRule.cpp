#include "managed/game/state/ObjectDamageLimitRule.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/NamedObjectLookup.h"

GAME_CLASS(ObjectDamageLimitRule, Game::ConditionRule) {}

namespace Game
{
using pravix::String;

void ObjectDamageLimitRule::Check()
{
    ActionResolver* info = NamedObjectLookup::FindObjectInfo(subject);
    if (info == nullptr)
        return;
    damage = info->maxHealth - info->health;
    if (damage >= limit)
        achievable = false;
}

String* ObjectDamageLimitRule::GetProgressText()
{
    return ProgressUntilMet(damage, limit);
}

String* ObjectDamageLimitRule::GetDescription()
{
    return Replace(ReplaceNumber(GetText(), limit), GoalTexts::SubjectPlaceholder(), subject);
}
} // namespace Game

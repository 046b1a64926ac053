#include "managed/game/state/ObjectGoalRules.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(ProtectObjectRule, Game::ConditionRule) {}
GAME_CLASS(ObjectDamageLimitRule, Game::ConditionRule) {}

namespace Game
{
using pravix::String;

namespace
{
ActionResolver* FindObjectInfo(String* name)
{
    TessalyEngine::GameObject* object = TessalyEngine::GameObject::Find(name);
    return object == nullptr ? nullptr : object->GetComponent<ActionResolver>();
}
} // namespace

void ProtectObjectRule::Check()
{
    ActionResolver* info = FindObjectInfo(subject);
    if (info != nullptr && info->health < info->maxHealth)
        achievable = false;
}

String* ProtectObjectRule::GetDescription()
{
    return Replace(GetText(), GoalTexts::SubjectPlaceholder(), subject);
}

void ObjectDamageLimitRule::Check()
{
    ActionResolver* info = FindObjectInfo(subject);
    if (info == nullptr)
        return;
    damage = info->maxHealth - info->health;
    if (damage >= limit)
        achievable = false;
}

String* ObjectDamageLimitRule::GetProgressText()
{
    if (completed)
        return GetDescription();
    return ProgressLine(GetDescription(), damage, limit);
}

String* ObjectDamageLimitRule::GetDescription()
{
    return Replace(ReplaceNumber(GetText(), limit), GoalTexts::SubjectPlaceholder(), subject);
}
} // namespace Game

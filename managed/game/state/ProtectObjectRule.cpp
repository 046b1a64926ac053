#include "managed/game/state/ProtectObjectRule.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/NamedObjectLookup.h"

GAME_CLASS(ProtectObjectRule, Game::ConditionRule) {}

namespace Game
{
using pravix::String;

void ProtectObjectRule::Check()
{
    ActionResolver* info = NamedObjectLookup::FindObjectInfo(subject);
    if (info != nullptr && info->health < info->maxHealth)
        achievable = false;
}

String* ProtectObjectRule::GetDescription()
{
    return Replace(GetText(), GoalTexts::SubjectPlaceholder(), subject);
}
} // namespace Game

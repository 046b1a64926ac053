#include "managed/game/actions/ChargeReactionAction.h"

#include <string>

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/effects/KillRewardStanceEffect.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(ChargeReactionAction, Game::TriggeredActionBase) {}

namespace Game
{
pravix::Routine ChargeReactionAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    ActionSteps::Note([] { return std::string("charge reaction"); });
    MessageFeed* feed = MessageFeed::Instance();
    if (TessalyEngine::Object::IsAlive(feed))
        feed->ShowText(LanguageSettings::Instance()->GetTextOr(ChargeTextKey(), TextTable(), pravix::String::Empty()),
                       false);
    // A unit without a roster member has no stat to charge by.
    pravix::Ref<TeamMember> member = unit->member;
    unit->AdvanceActionCounters(TessalyEngine::Object::IsAlive(member) ? member->GetScaledStat() : 0);
    co_return;
}
} // namespace Game

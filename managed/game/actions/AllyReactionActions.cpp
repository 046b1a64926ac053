#include "managed/game/actions/AllyReactionActions.h"

#include <string>

#include "managed/engine/Debug.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"

GAME_CLASS(AllyMendReactionAction, Game::TriggeredActionBase) {}
GAME_CLASS(AllyRallyReactionAction, Game::TriggeredActionBase) {}

namespace Game
{
namespace
{
constexpr float kAllyPause = 0.2f;

// The log's line and the feed's, when there is a feed, in the player's language.
void Announce(pravix::String* key)
{
    ActionSteps::Note([&] { return "text " + key->ToUTF8(); });
    pravix::String* text = LanguageSettings::Instance()->GetTextOr(key, pravix::Literal<"General">(), key);
    TessalyEngine::Debug::WriteInfo(text);
    MessageFeed* feed = MessageFeed::Instance();
    if (TessalyEngine::Object::IsAlive(feed))
        feed->ShowText(text, false);
}
} // namespace

pravix::Routine AllyMendReactionAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    Announce(MendText());
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> allies = GameStateHub::Instance()->FindSameSideAround(unit, 1);
    for (int32_t i = 0; i < allies->Count(); i++)
    {
        // A reaction of this unit to the heal it gives runs inside this wait.
        co_yield ActionSteps::Strike(this, (*allies)[i]->GetInfo(), -kHealAmount, this);
        co_yield ActionSteps::WaitSeconds(kAllyPause);
    }
    ReleaseReaction();
}

pravix::Routine AllyRallyReactionAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    Announce(RallyText());
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> allies = GameStateHub::Instance()->FindSameSideAround(unit, 1);
    for (int32_t i = 0; i < allies->Count(); i++)
    {
        pravix::Ref<GridUnit> ally = (*allies)[i];
        ActionSteps::Note([&] { return "standby " + ActionSteps::NameOf(ally); });
        co_yield ally->StartCoroutine(ally->MakeStateRoutine(true, true).Get());
        co_yield ActionSteps::WaitSeconds(kAllyPause);
    }
    ReleaseReaction();
}
} // namespace Game

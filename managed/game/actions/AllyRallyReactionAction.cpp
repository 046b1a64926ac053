#include "managed/game/actions/AllyRallyReactionAction.h"

#include <string>

#include "managed/engine/Debug.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/AllyReactionActionSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"

GAME_CLASS(AllyRallyReactionAction, Game::TriggeredActionBase) {}

namespace Game
{
pravix::Routine AllyRallyReactionAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    AllyReactionActionSteps::Announce(RallyText());
    pravix::Ref<UnitList> allies = GameStateHub::Instance()->FindSameSideAround(unit, 1);
    for (int32_t i = 0; i < allies->Count(); i++)
    {
        pravix::Ref<GridUnit> ally = (*allies)[i];
        ActionSteps::Note([&] { return "standby " + ActionSteps::NameOf(ally); });
        co_yield ally->StartCoroutine(ally->MakeStateRoutine(true, true).Get());
        co_yield ActionSteps::WaitSeconds(AllyReactionActionSteps::kAllyPause);
    }
    ReleaseReaction();
}
} // namespace Game

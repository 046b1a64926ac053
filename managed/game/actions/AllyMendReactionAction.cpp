#include "managed/game/actions/AllyMendReactionAction.h"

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

GAME_CLASS(AllyMendReactionAction, Game::TriggeredActionBase) {}

namespace Game
{
pravix::Routine AllyMendReactionAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    AllyReactionActionSteps::Announce(MendText());
    pravix::Ref<UnitList> allies = GameStateHub::Instance()->FindSameSideAround(unit, 1);
    for (int32_t i = 0; i < allies->Count(); i++)
    {
        // A reaction of this unit to the heal it gives runs inside this wait.
        co_yield ActionSteps::Strike(this, (*allies)[i]->GetInfo(), -kHealAmount, this);
        co_yield ActionSteps::WaitSeconds(AllyReactionActionSteps::kAllyPause);
    }
    ReleaseReaction();
}
} // namespace Game

#include "managed/game/actions/BossRelocation.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/MinionMarker.h"
#include "managed/game/actions/RelocateAction.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
pravix::Routine MakeBossRelocationRoutine(ActionScriptBase* action, TessalyEngine::Vector2 point, bool withSounds)
{
    pravix::Ref<GridUnit> unit = action->owner;
    action->targetCell = point;
    Steps::Turn(action);
    Steps::Animation(action, RelocateAction::VanishAnimation(), false);
    if (withSounds)
    {
        Steps::Sound(RelocateAction::VanishSoundA(), 0.3f, 1.0f, 0.89f);
        Steps::Sound(RelocateAction::VanishSoundB(), 0.6f, 1.0f, 1.12f);
    }
    co_yield Steps::WaitForEnd(action);
    co_yield SupportSteps::MakeReappearRoutine(action, unit, point);
    co_yield Steps::WaitSeconds(0.1f);
    if (withSounds)
    {
        Steps::Sound(RelocateAction::AppearSound(), 0.6f, 1.0f, 0.18f);
        Steps::Sound(RelocateAction::VanishSoundA(), 0.3f, 1.0f, 0.85f);
    }
    Steps::Animation(action, RelocateAction::AppearAnimation(), true);
    co_yield Steps::WaitForEnd(action);
    unit->acted = true;
}

void ReleaseMinions()
{
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> active = GameStateHub::Instance()->ListActiveSideOneUnits();
    for (int32_t i = 0; i < active->Count(); i++)
        if (MinionMarker* marker = (*active)[i]->GetComponent<MinionMarker>())
            marker->bossLink = 0;
}
} // namespace Game

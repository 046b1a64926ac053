#include "managed/game/actions/ThreatTeleportAction.h"

#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/BattleRecord.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(ThreatTeleportAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine ThreatTeleportAction::MakeActionRoutine(StrikeRecord*)
{
    return SupportSteps::MakeThreatRelocationRoutine(this, {.unscoredPickGoesBack = false,
                                                            .vanishAnimation = VanishAnimation(),
                                                            .vanishSound = VanishSound(),
                                                            .vanishSoundDelay = 1.0f,
                                                            .arrivalPause = 0.1f,
                                                            .arrivalSound = ArrivalSound(),
                                                            .arrivalSoundDelay = 0,
                                                            .arrivalAnimation = ArrivalAnimation()});
}
} // namespace Game

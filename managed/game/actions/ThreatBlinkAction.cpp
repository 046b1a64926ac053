#include "managed/game/actions/ThreatBlinkAction.h"

#include <optional>

#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(ThreatBlinkAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine ThreatBlinkAction::MakeActionRoutine(StrikeRecord*)
{
    return SupportSteps::MakeThreatRelocationRoutine(this, {.unscoredPickGoesBack = true,
                                                            .vanishAnimation = VanishAnimation(),
                                                            .vanishSound = VanishSound(),
                                                            .vanishSoundDelay = 0.43f,
                                                            .arrivalPause = 0,
                                                            .arrivalSound = ArrivalSound(),
                                                            .arrivalSoundDelay = 0.2f,
                                                            .arrivalAnimation = ArrivalAnimation()});
}
} // namespace Game

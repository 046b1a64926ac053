#include "managed/game/actions/BareBehaviourA.h"

#include "managed/engine/Collider.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StageProgress.h"

GAME_CLASS(BareBehaviourA, TessalyEngine::PravixBehaviour) {}

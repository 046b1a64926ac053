#include "managed/game/actions/BareBehaviourB.h"

#include "managed/engine/Collider.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StageProgress.h"

GAME_CLASS(BareBehaviourB, TessalyEngine::PravixBehaviour) {}

#include "managed/game/uitoolkit/widgets/KiteWidgetContainer.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteWidgetContainer, TessalyEngine::PravixBehaviour) {}

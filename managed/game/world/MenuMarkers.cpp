#include "managed/game/world/MenuMarkers.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(MenuScaleMarker, TessalyEngine::PravixBehaviour) {}

GAME_CLASS(CameraDrift, TessalyEngine::PravixBehaviour) {}

GAME_CLASS(LabelTextPair, TessalyEngine::PravixBehaviour) {}

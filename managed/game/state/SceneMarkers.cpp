#include "managed/game/state/SceneMarkers.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(MarkerComponentA, TessalyEngine::PravixBehaviour) {}
GAME_CLASS(MarkerComponentB, TessalyEngine::PravixBehaviour) {}
GAME_CLASS(MarkerComponentC, TessalyEngine::PravixBehaviour) {}
GAME_CLASS(MarkerComponentD, TessalyEngine::PravixBehaviour) {}
GAME_CLASS(MarkerComponentE, TessalyEngine::PravixBehaviour) {}
GAME_CLASS(MarkerComponentF, TessalyEngine::PravixBehaviour) {}
GAME_CLASS(MarkerComponentG, TessalyEngine::PravixBehaviour) {}
GAME_CLASS(MarkerComponentH, TessalyEngine::PravixBehaviour) {}
GAME_CLASS(MarkerComponentI, TessalyEngine::PravixBehaviour) {}
GAME_CLASS(IdleHandlers, TessalyEngine::PravixBehaviour) {}

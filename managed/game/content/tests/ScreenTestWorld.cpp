#include "managed/game/content/tests/ScreenTestWorld.h"

GAME_CLASS(ConfirmPad, Game::HelmDevice) {}

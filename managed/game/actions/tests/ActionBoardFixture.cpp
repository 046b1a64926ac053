#include "managed/game/actions/tests/ActionBoardFixture.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(ProbeScriptAction, Game::ActionScriptBase) {}

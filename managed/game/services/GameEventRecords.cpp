#include "managed/game/services/GameEventRecords.h"

#include "managed/game/core/GameClass.h"

// The unit and payload fields join the tables with their classes.
GAME_CLASS(GameEvtUnitStateOn, Game::GameEvent) {}
GAME_CLASS(GameEvtActionValues, Game::GameEvent) {}
GAME_CLASS(GameEvtResolveExcess, Game::GameEvent) {}
GAME_CLASS(GameEvtUnitFlagSet, Game::GameEvent) {}
GAME_CLASS(GameEvtActionBegin, Game::GameEvent) {}
GAME_CLASS(GameEvtUnitEngaged, Game::GameEvent) {}
GAME_CLASS(GameEvtActionItem, Game::GameEvent) {}
GAME_CLASS(GameEvtUnitMoved, Game::GameEvent) {}
GAME_CLASS(GameEvtCellCommand, Game::GameEvent) {}
GAME_CLASS(GameEvtResolveTarget, Game::GameEvent) {}
GAME_CLASS(GameEvtResolveSource, Game::GameEvent) {}
GAME_CLASS(GameEvtResolvePair, Game::GameEvent) {}
GAME_CLASS(GameEvtHealed, Game::GameEvent) {}

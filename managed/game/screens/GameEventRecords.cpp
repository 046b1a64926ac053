#include "managed/game/screens/GameEventRecords.h"

#include "managed/game/core/GameClass.h"

// The unit and payload fields join the tables with their classes.
GAME_CLASS(GameEvtUnitStateOn, Game::GameEvent) {}
GAME_CLASS(GameEvtActionValues, Game::GameEvent)
{
    c.Field("ValueA", &Game::GameEvtActionValues::ValueA);
    c.Field("ValueB", &Game::GameEvtActionValues::ValueB);
}
GAME_CLASS(GameEvtResolveExcess, Game::GameEvent)
{
    c.Field("Amount", &Game::GameEvtResolveExcess::Amount);
}
GAME_CLASS(GameEvtUnitFlagSet, Game::GameEvent) {}
GAME_CLASS(GameEvtActionBegin, Game::GameEvent) {}
GAME_CLASS(GameEvtUnitEngaged, Game::GameEvent) {}
GAME_CLASS(GameEvtActionItem, Game::GameEvent)
{
    c.Field("Item", &Game::GameEvtActionItem::Item);
}
GAME_CLASS(GameEvtUnitMoved, Game::GameEvent)
{
    c.Field("Count", &Game::GameEvtUnitMoved::Count);
}
GAME_CLASS(GameEvtCellCommand, Game::GameEvent) {}
GAME_CLASS(GameEvtResolveTarget, Game::GameEvent)
{
    c.Field("Amount", &Game::GameEvtResolveTarget::Amount);
}
GAME_CLASS(GameEvtResolveSource, Game::GameEvent)
{
    c.Field("Amount", &Game::GameEvtResolveSource::Amount);
}
GAME_CLASS(GameEvtResolvePair, Game::GameEvent) {}
GAME_CLASS(GameEvtHealed, Game::GameEvent)
{
    c.Field("Amount", &Game::GameEvtHealed::Amount);
}

#include "managed/game/world/StatKind.h"

PRAVIX_DEFINE_ENUM(Game::StatKind, "Game.dll", "Game", "StatKind")
{
    c.Literal("pointsA", Game::StatKind::pointsA);
    c.Literal("actionPower", Game::StatKind::actionPower);
    c.Literal("pointsC", Game::StatKind::pointsC);
    c.Literal("reach", Game::StatKind::reach);
    c.Literal("pointsB", Game::StatKind::pointsB);
    c.Literal("rateB", Game::StatKind::rateB);
    c.Literal("rateC", Game::StatKind::rateC);
    c.Literal("rateA", Game::StatKind::rateA);
    c.Literal("pointsD", Game::StatKind::pointsD);
    c.Literal("surge", Game::StatKind::surge);
    c.Literal("tier", Game::StatKind::tier);
    c.Literal("pointsH", Game::StatKind::pointsH);
    c.Literal("extra07", Game::StatKind::extra07);
    c.Literal("extra10", Game::StatKind::extra10);
    c.Literal("extra06", Game::StatKind::extra06);
}

#include "managed/game/services/ItemKind.h"

PRAVIX_DEFINE_ENUM(Game::ItemKind, "Game.dll", "Game", "ItemKind")
{
    c.Literal("Equipment", Game::ItemKind::Equipment);
    c.Literal("Material", Game::ItemKind::Material);
    c.Literal("Supply", Game::ItemKind::Supply);
    c.Literal("Blueprint", Game::ItemKind::Blueprint);
    c.Literal("Keepsake", Game::ItemKind::Keepsake);
}

PRAVIX_DEFINE_ENUM(Game::UnitId, "Game.dll", "Game", "UnitId")
{
    c.Literal("Vanguard", Game::UnitId::Vanguard);
    c.Literal("Scout", Game::UnitId::Scout);
    c.Literal("Sage", Game::UnitId::Sage);
    c.Literal("Warden", Game::UnitId::Warden);
    c.Literal("Tinker", Game::UnitId::Tinker);
    c.Literal("AnyMember", Game::UnitId::AnyMember);
    c.Literal("Companion", Game::UnitId::Companion);
}

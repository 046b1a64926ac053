#include "managed/game/screens/dialogue/DialogueEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(DialogueEffect, TessalyEngine::PravixBehaviour)
{
    c.Field("position", &Game::DialogueEffect::position);
    c.Field("playOnShow", &Game::DialogueEffect::playOnShow);
    c.Field("playOnAdvance", &Game::DialogueEffect::playOnAdvance);
    c.Field("busy", &Game::DialogueEffect::busy);
    c.Field("target", &Game::DialogueEffect::target);
    c.Field("clicked", &Game::DialogueEffect::clicked);
}

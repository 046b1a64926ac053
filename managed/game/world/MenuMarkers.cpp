#include "managed/game/world/MenuMarkers.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(MenuScaleMarker, TessalyEngine::PravixBehaviour)
{
    c.Field("objectReference", &Game::MenuScaleMarker::objectReference);
}

GAME_CLASS(CameraDrift, TessalyEngine::PravixBehaviour)
{
    c.Field("value", &Game::CameraDrift::value);
}

GAME_CLASS(LabelTextPair, TessalyEngine::PravixBehaviour)
{
    c.Field("firstText", &Game::LabelTextPair::firstText);
    c.Field("secondText", &Game::LabelTextPair::secondText);
}

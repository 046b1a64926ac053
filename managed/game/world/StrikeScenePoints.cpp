#include "managed/game/world/StrikeScenePoints.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(StrikeScenePoints, TessalyEngine::PravixBehaviour)
{
    c.Field("unitPoints", &Game::StrikeScenePoints::unitPoints);
    c.Field("effectPointA", &Game::StrikeScenePoints::effectPointA);
    c.Field("targetPoint", &Game::StrikeScenePoints::targetPoint);
    c.Field("effectPointB", &Game::StrikeScenePoints::effectPointB);
}

#include "managed/game/screens/tests/JoinSceneTest.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(JoinPad, Game::HelmDevice) {}

namespace Game
{
std::string JoinText(TessalyEngine::Vector3 v)
{
    return std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.z);
}

std::string JoinText(TessalyEngine::Color c)
{
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + " " + std::to_string(c.a);
}
} // namespace Game

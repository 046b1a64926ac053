#include "managed/game/input/HelmMouseButtonSource.h"

#include "managed/engine/Input.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(HelmMouseButtonSource, Game::HelmInputSource) {}

namespace Game
{
bool HelmMouseButtonSource::GetState(HelmDevice*)
{
    return TessalyEngine::Input::GetMouseButton(m_Button);
}
} // namespace Game

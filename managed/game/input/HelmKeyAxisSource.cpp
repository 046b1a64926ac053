#include "managed/game/input/HelmKeyAxisSource.h"

#include "managed/engine/Input.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(HelmKeyAxisSource, Game::HelmInputSource) {}

namespace Game
{
float HelmKeyAxisSource::GetValue(HelmDevice*)
{
    return (TessalyEngine::Input::GetKey(m_PositiveKey) ? 1.0f : 0.0f) -
           (TessalyEngine::Input::GetKey(m_NegativeKey) ? 1.0f : 0.0f);
}
} // namespace Game

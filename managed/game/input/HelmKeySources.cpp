#include "managed/game/input/HelmKeySources.h"

#include "managed/engine/Input.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(HelmInputSource, pravix::Object) {}
GAME_CLASS(HelmKeySource, Game::HelmInputSource) {}
GAME_CLASS(HelmKeysHeldSource, Game::HelmInputSource) {}
GAME_CLASS(HelmKeyAxisSource, Game::HelmInputSource) {}

namespace Game
{
bool HelmKeySource::GetState(HelmDevice*)
{
    for (int32_t key : *m_Keys)
        if (TessalyEngine::Input::GetKey(key))
            return true;
    return false;
}

bool HelmKeysHeldSource::GetState(HelmDevice*)
{
    for (int32_t key : *m_Keys)
        if (!TessalyEngine::Input::GetKey(key))
            return false;
    return true;
}

float HelmKeyAxisSource::GetValue(HelmDevice*)
{
    return (TessalyEngine::Input::GetKey(m_PositiveKey) ? 1.0f : 0.0f) -
           (TessalyEngine::Input::GetKey(m_NegativeKey) ? 1.0f : 0.0f);
}
} // namespace Game

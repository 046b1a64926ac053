#include "managed/game/input/HelmKeySources.h"

#include "managed/engine/Input.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(HelmInputSource, pravix::Object) {}
GAME_CLASS(HelmKeySource, Game::HelmInputSource) {}
GAME_CLASS(HelmKeysHeldSource, Game::HelmInputSource) {}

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
} // namespace Game

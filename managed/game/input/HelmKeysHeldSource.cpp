#include "managed/game/input/HelmKeysHeldSource.h"

#include "managed/engine/Input.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(HelmKeysHeldSource, Game::HelmInputSource) {}

namespace Game
{
bool HelmKeysHeldSource::GetState(HelmDevice*)
{
    for (int32_t key : *m_Keys)
        if (!TessalyEngine::Input::GetKey(key))
            return false;
    return true;
}
} // namespace Game

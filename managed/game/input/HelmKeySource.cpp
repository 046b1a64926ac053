#include "managed/game/input/HelmKeySource.h"

#include "managed/engine/Input.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(HelmKeySource, Game::HelmInputSource) {}

namespace Game
{
bool HelmKeySource::GetState(HelmDevice*)
{
    for (int32_t key : *m_Keys)
        if (TessalyEngine::Input::GetKey(key))
            return true;
    return false;
}
} // namespace Game

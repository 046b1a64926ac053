#include "managed/game/input/HelmMouseAxisSource.h"

#include "managed/engine/Input.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(HelmMouseAxisSource, Game::HelmInputSource) {}

namespace Game
{
HelmMouseAxisSource::HelmMouseAxisSource(pravix::String* axisName)
    : m_AxisName(pravix::String::Concat(pravix::Literal<"helm mouse ">(), axisName))
{
}

float HelmMouseAxisSource::GetValue(HelmDevice*)
{
    return TessalyEngine::Input::GetAxisRaw(m_AxisName);
}
} // namespace Game

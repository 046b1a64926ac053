#include "managed/game/input/actions/HelmStickAction.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/ui/HelmUtility.h"

GAME_CLASS(HelmStickAction, Game::HelmStick) {}

namespace Game
{
HelmStickAction::HelmStickAction(HelmAction* left, HelmAction* right, HelmAction* down, HelmAction* up)
    : m_Left(left), m_Right(right), m_Down(down), m_Up(up)
{
    Raw = true;
}

void HelmStickAction::Tick(uint64_t tick, float deltaTime)
{
    const float x = HelmUtility::ValueFromSides(m_Left->Value(), m_Right->Value());
    const bool flipped = HelmInputManager::YAxisInverted() || m_FlipY;
    const float y = flipped ? HelmUtility::ValueFromSides(m_Up->Value(), m_Down->Value())
                            : HelmUtility::ValueFromSides(m_Down->Value(), m_Up->Value());
    UpdateWithAxes(x, y, tick, deltaTime);
}
} // namespace Game

#include "managed/game/input/actions/HelmAxisAction.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/input/ui/HelmUtility.h"

GAME_CLASS(HelmAxisAction, Game::HelmAxis) {}

namespace Game
{
HelmAxisAction::HelmAxisAction(HelmAction* negative, HelmAction* positive) : m_Negative(negative), m_Positive(positive)
{
    SetRaw(true);
}

void HelmAxisAction::Tick(uint64_t tick, float deltaTime)
{
    FeedValueAndCommit(HelmUtility::ValueFromSides(m_Negative->Value(), m_Positive->Value()), tick, deltaTime);
}
} // namespace Game

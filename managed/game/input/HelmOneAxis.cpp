#include "managed/game/input/HelmOneAxis.h"

#include "managed/engine/Mathf.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(HelmOneAxis, Game::HelmAxis) {}

namespace Game
{
void HelmOneAxis::UpdateFromSides(HelmAxis* negativeSide, HelmAxis* positiveSide, uint64_t tick)
{
    pravix::Ref<HelmAxis> negative(negativeSide);
    pravix::Ref<HelmAxis> positive(positiveSide);
    SetLowerDeadZone(TessalyEngine::Mathf::MaxOf(negative->LowerDeadZone(), positive->LowerDeadZone()));
    SetUpperDeadZone(TessalyEngine::Mathf::MinOf(negative->UpperDeadZone(), positive->UpperDeadZone()));
    SetRaw(negative->Raw() || positive->Raw());
    FeedValue(HelmUtility::ValueFromSides(negative->RawValue(), positive->RawValue()), tick, 0.0f);
    Commit();
}
} // namespace Game

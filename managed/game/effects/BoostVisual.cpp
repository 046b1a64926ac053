#include "managed/game/effects/BoostVisual.h"

#include "managed/game/effects/EffectShow.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
pravix::Routine BoostVisual::Show(GridUnit* unitArgument, pravix::Ref<TessalyEngine::GameObject>* kept) const
{
    const BoostVisual visual = *this;
    pravix::Ref<GridUnit> unit = unitArgument;
    if (visual.delay >= 0)
        co_yield EffectShow::Wait(visual.delay);
    TessalyEngine::GameObject* spawned = EffectShow::AtModel(visual.sprite, unit, -0.01f, visual.rise);
    if (kept != nullptr)
        *kept = spawned;
    EffectShow::Sound(visual.sound, visual.volume);
}
} // namespace Game

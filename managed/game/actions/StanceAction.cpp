#include "managed/game/actions/StanceAction.h"

#include "Platform/Pravix/Array.h"
#include "managed/engine/Color.h"
#include "managed/engine/Debug.h"
#include "managed/engine/TypedComponentQueries.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/GameGenerics.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(StanceAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine StanceAction::MakeActionRoutine(StrikeRecord*)
{
    TessalyEngine::Debug::WriteInfo(LogLine());
    ActionSteps::Animation(this, CastAnimation(), true, kCastFramesPerSecond);
    co_yield ActionSteps::WaitForNamedFrame(this, StanceFrame());
    ActionSteps::Sound(ImpactSound(), 1.0f, 1.0f, 0);
    pravix::Ref<GridUnit> unit = owner;
    auto* stance = unit->GetGameObject()->AddComponent<TimedEffectE>();
    stance->turnsLeft = kStanceTurns;
    stance->amount = static_cast<int32_t>(kStanceFactor);
    co_yield ActionSteps::WaitForEnd(this);
    StartCoroutine(unit->view->MakeEffectRoutine(StanceAnimation(), true, ActionSteps::kFramesPerSecond, true).Get());
}

pravix::Routine StanceAction::MakeStanceRoutine()
{
    co_yield StartCoroutine(MakeActionRoutine(CurrentStrike()).Get());
}
} // namespace Game

#include "managed/game/actions/EngulfStrikeAction.h"

#include <string>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BasicStrikeAction.h"
#include "managed/game/actions/FrameSyncedStrikeAction.h"
#include "managed/game/actions/StrikeCleaveBurstActionSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(EngulfStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine EngulfStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    Steps::Animation(this, EngulfAnimation(), false);
    pravix::Ref<ActionResolver> struck = Steps::LookUpTarget(this);
    StrikeCleaveBurstActionSteps::PlacedAt(EngulfEffect(), struck, 0, KitePivot::kBottom);
    Steps::Sound(FrameSyncedStrikeAction::HeavyHitSound(), 1.0f, 1.0f, 0);
    co_yield Steps::WaitSeconds(0.9f);
    Steps::Note([&] { return "hide " + Steps::NameOf(struck); });
    pravix::Ref<TessalyEngine::GameObject> hidden = struck->GetGameObject();
    hidden->SetActive(false);
    co_yield Steps::WaitSeconds(1.2f);
    Steps::Note([&] { return "show " + Steps::NameOf(struck); });
    hidden->SetActive(true);
    Steps::Strike(this, struck, Steps::DamageRoll(this, power), owner);
    co_yield Steps::Knockback(this, struck, 1);
    co_yield Steps::WaitSeconds(0.1f);
    StrikeCleaveBurstActionSteps::AddStrikeAffliction(this, struck, kAfflictTurns, effectValue);
    Steps::Animation(this, SpriteView::IdleName(), true);
    co_yield Steps::WaitSeconds(0.5f);
}
} // namespace Game

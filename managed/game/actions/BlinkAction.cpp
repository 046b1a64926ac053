#include "managed/game/actions/BlinkAction.h"

#include <string>

#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(BlinkAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
void BlinkEffectOn(GridUnit* unit, pravix::String* name)
{
    Steps::Note([&] { return "blink effect " + name->ToUTF8(); });
    Steps::EffectAt(name, unit->GetInfo(), EffectAnchor::kCentre, KitePivot::kBottom);
}
} // namespace

pravix::Routine BlinkAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    co_yield Steps::SpokenReaction(this, 42);
    Steps::Animation(this, BlinkAnimation(), false);
    Steps::Sound(pravix::String::Concat(WhooshPrefix(), pravix::Int32::ToString(TessalyEngine::Random::Range(1, 4))),
                 0.4f, 1.0f, 0.2f);
    co_yield Steps::WaitForEnd(this);
    Steps::Sound(VanishSound(), 0.7f, 1.0f, 0.3f);
    const int32_t variant = PlayerProfile::GetCurrentSlot() < kLaterSlot ? 1 : 2;
    pravix::Ref<pravix::String> effect = pravix::String::Concat(BlinkEffectPrefix(), pravix::Int32::ToString(variant));
    BlinkEffectOn(unit, effect);
    unit->view->FadeOut(0.1f);
    co_yield Steps::WaitSeconds(0.6f);
    SupportSteps::MoveOwner(this, targetCell);
    SupportSteps::PlaceOwnerModel(this);
    co_yield SupportSteps::PanTo(this, targetCell);
    BlinkEffectOn(unit, effect);
    co_yield Steps::WaitSeconds(0.3f);
    unit->view->FadeIn(0.1f);
    co_yield Steps::WaitSeconds(0.1f);
    Steps::Animation(this, SpriteView::IdleName(), true);
    co_yield Steps::WaitSeconds(0.4f);
}
} // namespace Game

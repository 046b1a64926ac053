#include "managed/game/actions/ChargeReleaseAction.h"

#include <string>
#include <vector>

#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BossLineAreaActionSteps.h"
#include "managed/game/actions/BossStepNames.h"
#include "managed/game/actions/LineStrikeAction.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(ChargeReleaseAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
} // namespace

void ChargeReleaseAction::SetReleaseWeights(float value)
{
    UnitAI* ai = pravix::Ref<GridUnit>(owner)->GetComponent<UnitAI>();
    if (ai == nullptr)
        return;
    if (ai->actionWeights != nullptr && ai->actionWeights->Length() > 1)
        (*ai->actionWeights)[1]->weight = value;
    if (ai->extraWeights != nullptr && ai->extraWeights->Count() > 0)
        (*ai->extraWeights)[0]->weight = value;
}

pravix::Routine ChargeReleaseAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    pravix::Ref<GridUnit> unit = owner;
    pravix::Ref<ReleaseCharge> charge = unit->GetInfo()->GetComponent<ReleaseCharge>();
    if (charge == nullptr)
    {
        co_yield Steps::SpokenReaction(this, 84);
        Steps::Animation(this, ChargeAnimation(), true);
        Steps::Sound(LineStrikeAction::LineCastSound(), 0.7f, 1.0f, 0.79f);
        Steps::Sound(ChargeSoundB(), 0.26f, 1.0f, 1.53f);
        co_yield Steps::WaitForEnd(this);
        auto* added = AttachTimedEffect<ReleaseCharge>("ReleaseCharge", false, unit->GetInfo(),
                                                       BossLineAreaActionSteps::ActorGroup(this), -1);
        pravix::Ref<ReleaseCharge>(added)->amount = chargeValue;
        SetReleaseWeights(1.0f);
        co_return;
    }
    co_yield SupportSteps::EndEffect(this, charge);
    if (CameraController* camera = CameraController::Instance())
        camera->SetMode(0);
    co_yield Steps::SpokenReaction(this, 116);
    co_yield Steps::WindUp(this, ReleaseAnimation(), ReleaseSound(), 0.5f, 0.81f, 18);
    // Every unit of the board in turn order, both sides and the owner too (the hub's copy is the party's).
    pravix::Ref<UnitList> everyone = pravix::NewObject<UnitList>();
    pravix::Ref<UnitList> listed = GameStateHub::Instance()->units;
    for (int32_t i = 0; i < listed->Count(); i++)
        everyone->Add((*listed)[i]);
    for (int32_t i = 0; i < everyone->Count(); i++)
    {
        pravix::Ref<GridUnit> struck = (*everyone)[i];
        // A unit that an earlier blast took off the board is passed over.
        if (!TessalyEngine::Object::IsAlive(struck))
            continue;
        Steps::Note([&] { return "pan to " + Steps::NameOf(struck); });
        co_yield SupportSteps::PanTo(this, Vector2(struck->cellX, struck->cellY));
        Steps::Sound(BlastSound(), 0.62f, 1.0f, 0.14f);
        pravix::Ref<ActionResolver> info = struck->GetInfo();
        Steps::EffectAt(BlastEffect(), info, EffectAnchor::kCentre, KitePivot::kBottom);
        co_yield Steps::WaitSeconds(0.2f);
        Steps::Strike(this, info, Steps::DamageRoll(this, power), owner);
        co_yield Steps::Knockback(this, info, knockbackCells);
        co_yield Steps::WaitSeconds(0.01f);
    }
    SetReleaseWeights(0);
}
} // namespace Game

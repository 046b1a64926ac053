#include "managed/game/actions/StrikeCleaveBurstActions.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BossStrikeSupportActions.h"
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
#include <string>

GAME_CLASS(LongPushMarker, TessalyEngine::PravixBehaviour) {}
GAME_CLASS(MarkedSweepAction, Game::ActionScriptBase) {}
GAME_CLASS(MarkedCleaveAction, Game::ActionScriptBase) {}
GAME_CLASS(SlamStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(DoubleBeatStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(AfflictStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(FixedDamageBurstAction, Game::ActionScriptBase) {}
GAME_CLASS(FrameSyncedStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(EngulfStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(LightStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using Steps = ActionSteps;
using TessalyEngine::Vector2;

int32_t StrikerGroup(ActionScriptBase* action)
{
    return pravix::Ref<GridUnit>(action->owner)->GetGroup();
}

// An animated effect at the target's position, dy higher, one depth over it, removed when it ends.
void PlacedAt(pravix::String* name, ActionResolver* targetArgument, float dy, KitePivot pivot)
{
    pravix::Ref<ActionResolver> target = targetArgument;
    TessalyEngine::Transform* at = target->GetTransform();
    const TessalyEngine::Vector3 position = at->GetPosition();
    EffectSpawner::Instance()->SpawnSpriteEffect(name, target->GetUnitDepth() + 1, at->GetParent(), false,
                                                 Steps::kFramesPerSecond, pivot, nullptr, position.x, position.y + dy,
                                                 0, 0, true);
}

void AddStrikeAffliction(ActionScriptBase* action, ActionResolver* target, int32_t turns, int32_t value)
{
    auto* effect = AttachTimedEffect<StrikeAffliction>("StrikeAffliction", true, target, StrikerGroup(action), turns);
    pravix::Ref<StrikeAffliction>(effect)->damagePerTurn = value;
}

// The wind-up held to its end, with its two sounds.
pravix::Routine WindUp(ActionScriptBase* action, float secondVolume)
{
    Steps::Animation(action, MarkedCleaveAction::WindUpAnimation(), false);
    Steps::Sound(MarkedCleaveAction::WindUpSound(), 0.6f, 1.0f, 0.44f);
    Steps::Sound(MarkedCleaveAction::WindUpSecondSound(), secondVolume, 1.0f, 0.54f);
    co_yield Steps::WaitForEnd(action);
}

// The occupant's resolver of a marked cell, none for an empty cell, one without a resolver or an inactive
// one.
ActionResolver* MarkedOccupant(Vector2 key)
{
    pravix::Ref<GridCell> cell;
    if (!GridBoard::Instance()->cells->TryGetValue(key, cell) || cell == nullptr)
        return nullptr;
    ActionResolver* occupant = cell->GetOccupantInfo();
    if (occupant == nullptr || !occupant->GetGameObject()->GetActiveSelf())
        return nullptr;
    return occupant;
}

// The first of the owner's actions whose object's name holds the text, which must be a basic strike.
BasicStrikeAction* SweepCompanion(GridUnit* unit)
{
    if (unit->actions == nullptr)
        return nullptr;
    for (int32_t i = 0; i < unit->actions->Count(); i++)
    {
        ActionScriptBase* action = (*unit->actions)[i];
        if (action == nullptr || !action->GetGameObject()->GetName()->Contains(MarkedSweepAction::CompanionText()))
            continue;
        return pravix::Cast<BasicStrikeAction>(action);
    }
    return nullptr;
}

void ShowSweepBonus(int32_t bonus)
{
    pravix::String* text = LanguageSettings::Instance()
                               ->GetTextOr(MarkedSweepAction::BonusTextKey(), TextTableNames::Definitions(),
                                           MarkedSweepAction::BonusFallback())
                               ->Replace(MarkedSweepAction::BonusPlaceholder(), pravix::Int32::ToString(bonus));
    Steps::Note([&] { return "bonus " + std::to_string(bonus) + " shown: " + text->ToUTF8(); });
    if (MessageFeed* feed = MessageFeed::Instance())
        feed->ShowText(text, false);
}
} // namespace

pravix::Routine MarkedSweepAction::MakeFlashRoutine(ActionResolver* targetArgument)
{
    pravix::Ref<ActionResolver> flashed = targetArgument;
    for (int32_t i = 0; i < 4; i++)
    {
        if (!TessalyEngine::Object::IsAlive(flashed))
            co_return;
        Steps::HurtEffectAt(flashed);
        co_yield Steps::WaitSeconds(0.2f);
    }
}

pravix::Routine MarkedSweepAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    co_yield Steps::SpokenReaction(this, 40);
    Steps::Animation(this, SweepAnimation(), true);
    Steps::Sound(SweepSound(), 0.62f, 1.0f, 0.32f);
    int32_t amount = Steps::ScaledRoll(this, power);
    pravix::Ref<TeamMember> member = unit->member;
    amount = TruncateToInt(static_cast<float>(amount) *
                           (1.0f + pravix::Ref<TeamMember>(member)->GetStatBonusA() + member->GetStatBonus()));
    pravix::Ref<BasicStrikeAction> companion = SweepCompanion(unit);
    const bool longPush = unit->GetComponent<LongPushMarker>() != nullptr;
    co_yield Steps::WaitForNamedFrame(this, SweepFrame());
    pravix::Ref<pravix::List<Vector2>> cells = unit->targetCells;
    const int32_t distance = GridBoard::ManhattanDistance(Vector2(unit->cellX, unit->cellY), targetCell);
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        const Vector2 cell = (*cells)[i];
        int32_t cellAmount = amount;
        if (companion != nullptr && distance > 1)
        {
            const float bonus = static_cast<float>(distance) * (static_cast<float>(amount) * companion->power);
            cellAmount = TruncateToInt(static_cast<float>(amount) + bonus);
            ShowSweepBonus(TruncateToInt(bonus));
        }
        GridUnit::FaceTowardCell(unit, cell.x, cell.y);
        pravix::Ref<ActionResolver> struck = MarkedOccupant(cell);
        if (struck == nullptr)
            continue;
        StartCoroutine(MakeFlashRoutine(struck).Get());
        Steps::Strike(this, struck, cellAmount, owner);
        co_yield Steps::Knockback(this, struck, longPush ? 5 : 1);
    }
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.2f);
}

pravix::Routine MarkedCleaveAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    co_yield StartCoroutine(WindUp(this, 0.68f).Get());
    Steps::Animation(this, SwingAnimation(), false);
    pravix::Ref<pravix::List<Vector2>> cells = pravix::Ref<GridUnit>(owner)->targetCells;
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        pravix::Ref<ActionResolver> struck = MarkedOccupant((*cells)[i]);
        if (struck == nullptr)
            continue;
        Steps::EffectAt(ImpactEffect(), struck, EffectAnchor::kCentre, KitePivot::kBottom);
        Steps::Sound(ImpactSound(), 0.6f, 1.0f, 0);
        Steps::Strike(this, struck, Steps::DamageRoll(this, power), owner);
        co_yield Steps::Knockback(this, struck, knockbackCells);
        AddStrikeAffliction(this, struck, effectTurns, effectValue);
    }
    co_yield Steps::WaitSeconds(0.5f);
    Steps::Animation(this, SpriteView::IdleName(), true);
}

pravix::Routine SlamStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Animation(this, StrikeAnimation(), true);
    co_yield Steps::WaitForFrame(this, 2);
    Steps::Sound(SlamSound(), 0.6f, 1.0f, 0);
    co_yield Steps::EvadableBlow(this, strike, power, 3);
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine DoubleBeatStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Animation(this, DoubleAnimation(), true);
    co_yield Steps::WaitForFrame(this, 5);
    pravix::Ref<ActionResolver> struck = strike->target;
    if (strike->dodged)
        co_yield Steps::Evade(this, struck);
    else
    {
        Steps::HurtEffectAt(struck);
        Steps::Sound(BeatSound(), 0.6f, 1.0f, 0);
        Steps::Strike(this, struck, Steps::DamageRoll(this, power), owner);
        co_yield Steps::WaitForFrame(this, 8);
        Steps::HurtEffectAt(struck);
        Steps::Sound(BeatSound(), 0.6f, 1.0f, 0);
        co_yield Steps::Knockback(this, struck, 2);
    }
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine AfflictStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    co_yield StartCoroutine(WindUp(this, 0.6f).Get());
    Steps::Animation(this, MarkedCleaveAction::SwingAnimation(), false);
    pravix::Ref<ActionResolver> struck = strike->target;
    Steps::EffectAt(MarkedCleaveAction::ImpactEffect(), struck, EffectAnchor::kCentre, KitePivot::kBottom);
    Steps::Sound(MarkedCleaveAction::ImpactSound(), 0.6f, 1.0f, 0);
    Steps::Strike(this, struck, Steps::DamageRoll(this, power), owner);
    co_yield Steps::Knockback(this, struck, 1);
    co_yield Steps::WaitSeconds(0.1f);
    AddStrikeAffliction(this, struck, effectTurns, effectValue);
    co_yield Steps::WaitSeconds(0.2f);
    Steps::Animation(this, SpriteView::IdleName(), true);
}

pravix::Routine FixedDamageBurstAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Animation(this, MarkedCleaveAction::WindUpAnimation(), false);
    co_yield Steps::WaitForEnd(this);
    pravix::Ref<pravix::List<Vector2>> cells = pravix::Ref<GridUnit>(owner)->targetCells;
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        pravix::Ref<ActionResolver> struck = MarkedOccupant((*cells)[i]);
        if (struck == nullptr)
            continue;
        PlacedAt(MarkedCleaveAction::ImpactEffect(), struck, 0, KitePivot::kCenter);
        PlacedAt(ActionResolver::HurtName(), struck, 0.005f, KitePivot::kCenter);
        co_yield Steps::Strike(this, struck, TessalyEngine::Random::Range(damageMin, damageMax), owner);
    }
    co_yield Steps::WaitForEnd(this);
    Steps::Animation(this, SpriteView::IdleName(), true);
    co_yield Steps::WaitSeconds(0.2f);
}

pravix::Routine FrameSyncedStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    Steps::Animation(this, DoubleBeatStrikeAction::DoubleAnimation(), true);
    pravix::Ref<ActionResolver> struck = Steps::LookUpTarget(this);
    co_yield Steps::WaitForNamedFrame(this, FirstFrame());
    PlacedAt(ActionResolver::HurtName(), struck, 0, KitePivot::kCenter);
    Steps::Sound(HeavyHitSound(), 1.0f, 1.0f, 0);
    Steps::Strike(this, struck, Steps::DamageRoll(this, power), owner);
    co_yield Steps::WaitForNamedFrame(this, SecondFrame());
    PlacedAt(ActionResolver::HurtName(), struck, 0, KitePivot::kCenter);
    Steps::Sound(HeavyHitSound(), 1.0f, 1.0f, 0);
    co_yield Steps::Knockback(this, struck, 2);
}

pravix::Routine EngulfStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    Steps::Animation(this, EngulfAnimation(), false);
    pravix::Ref<ActionResolver> struck = Steps::LookUpTarget(this);
    PlacedAt(EngulfEffect(), struck, 0, KitePivot::kBottom);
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
    AddStrikeAffliction(this, struck, kAfflictTurns, effectValue);
    Steps::Animation(this, SpriteView::IdleName(), true);
    co_yield Steps::WaitSeconds(0.5f);
}

pravix::Routine LightStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Sound(SwingSound(), 0.6f, 1.0f, 0.76f);
    Steps::Sound(SwingSecondSound(), 0.6f, 1.0f, 0.88f);
    Steps::Animation(this, SlamStrikeAction::StrikeAnimation(), true);
    co_yield Steps::WaitForFrame(this, 8);
    pravix::Ref<ActionResolver> struck = strike->target;
    if (strike->dodged)
        co_yield Steps::Evade(this, struck);
    else
    {
        Steps::HurtEffectAt(struck);
        Steps::Strike(this, struck, Steps::DamageRoll(this, power), owner);
    }
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game

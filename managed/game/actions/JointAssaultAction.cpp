#include "managed/game/actions/JointAssaultAction.h"

#include <optional>
#include <string>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/EvasionModifier.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/AchievementReporter.h"
#include "managed/game/services/EventReactionTable.h"
#include "managed/game/services/GameEventRecords.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/ActionPayload.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/FinisherLastRule.h"
#include "managed/game/state/FinisherMarkedRule.h"
#include "managed/game/state/FinisherNamedLastRule.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/JointFinishLastRule.h"
#include "managed/game/state/JointFinishMarkedRule.h"
#include "managed/game/state/JointFinishTypeRule.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(JointAssaultAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Mathf;
using TessalyEngine::Object;
using TessalyEngine::Vector2;

StatBlock* Bonuses()
{
    return PlayerProfile::Instance()->GetBonusStats();
}

// The joint bonus, a field only scripted actions read. The gauge bonus is the feed's to add, once, to every
// gain.
float JointBonus()
{
    return Bonuses()->extra17;
}

bool SameText(pravix::String* a, pravix::String* b)
{
    return a != nullptr && a->Equals(b);
}

// The number as two digits, the attack and splash frames' numbering.
pravix::String* TwoDigits(int32_t n)
{
    return pravix::Str((n < 10 ? "0" + std::to_string(n) : std::to_string(n)).c_str());
}

// The unit's own hit sound, else the prefix numbered 1 to 4.
pravix::String* HitSoundOf(GridUnit* unit, pravix::String* prefix)
{
    if (!pravix::String::IsNullOrEmpty(unit->hitSoundName))
        return unit->hitSoundName;
    return pravix::String::Concat(prefix, pravix::Int32::ToString(TessalyEngine::Random::Range(1, 5)));
}

float HitSoundDelay(GridUnit* unit)
{
    return pravix::String::IsNullOrEmpty(unit->hitSoundName) ? 0 : unit->hitSoundDelay;
}

bool IsMemberless(GridUnit* unit)
{
    return unit->memberId == GridUnit::kMemberlessId;
}

// Whether the unit's object is among the content lists' marked (summoned) units.
bool IsSummoned(GridUnit* unit)
{
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> marked = GameContentLists::Instance()->markedUnits;
    return Object::IsAlive(unit) && marked != nullptr && marked->Contains(unit);
}

float ReactionPause(int32_t id, TessalyEngine::Transform* speaker)
{
    Steps::Note([&] { return "reaction line " + std::to_string(id); });
    return EventReactionTable::Trigger(id, speaker);
}

// The battle-meter gain, noted; nothing shows without a feed.
pravix::Routine MeterGain(ActionScriptBase* action, float amount)
{
    Steps::Note([&] { return "meter gain " + Steps::Number(amount); });
    if (MessageFeed* feed = MessageFeed::Instance())
        co_yield action->StartCoroutine(feed->MakeTimedRoutine(amount).Get());
}
} // namespace

JointAssaultAction::JointAssaultAction()
{
    chargeCost = 1;
    partners = pravix::NewObject<UnitList>();
}

bool JointAssaultAction::IsOrdinaryUnit(GridUnit* unit)
{
    return !IsMemberless(unit);
}

bool JointAssaultAction::HasCounterTag(ActionScriptBase* action)
{
    return action->iconName != nullptr && action->iconName->Contains(CounterTag());
}

bool JointAssaultAction::HasBountyTag(ActionScriptBase* action)
{
    return action->iconName != nullptr && action->iconName->Contains(BountyTag());
}

void JointAssaultAction::OnSelected()
{
    busy = false;
    CollectPartners(false);
    GameStateHub::Instance()->preparedAmount = GetPreviewDamage();
    pravix::Ref<GridUnit> unit = owner;
    unit->ClearTargetCells();
    if (!moveAndAct)
        unit->ClearMoveCells();
}

void JointAssaultAction::Update()
{
    if (busy || !Object::IsAlive(owner) || owner->member == nullptr)
        return;
    if (Vector2::Equal(hoverCell, lastHoverCell))
        return;
    CollectPartners(true);
    GameStateHub::Instance()->preparedAmount = GetPreviewDamage();
    lastHoverCell = hoverCell;
}

void JointAssaultAction::CollectPartners(bool useHoverCell)
{
    pravix::Ref<UnitList> all = GameStateHub::Instance()->units;
    for (int32_t i = 0; i < all->Count(); i++)
    {
        pravix::Ref<GridUnit> unit = (*all)[i];
        SpriteView* view = unit->view;
        if (unit->standby && view != nullptr && !SameText(view->currentAnimation, SpriteView::IdleName()))
            unit->StartCoroutine(view->MakeEffectRoutine(SpriteView::IdleName(), true, 10, true).Get());
    }
    const Vector2 centre = useHoverCell ? hoverCell : targetCell;
    partners = pravix::NewObject<UnitList>();
    GridBoard* board = GridBoard::Instance();
    pravix::Ref<GridUnit> acting = owner;
    const auto cx = static_cast<int32_t>(centre.x);
    const auto cy = static_cast<int32_t>(centre.y);
    for (int32_t x = cx - 1; x <= cx + 1; x++)
        for (int32_t y = cy - 1; y <= cy + 1; y++)
        {
            if (x == cx && y == cy)
                continue;
            pravix::Ref<GridCell> cell;
            if (!board->cells->TryGetValue(Vector2(static_cast<float>(x), static_cast<float>(y)), cell) ||
                cell->kind != GridCell::kOccupied)
                continue;
            pravix::Ref<GridUnit> unit = cell->GetOccupantUnit();
            if (unit == nullptr || unit->GetGroup() != acting->GetGroup() || !unit->standby || unit == acting)
                continue;
            partners->Add(unit);
            SpriteView* view = unit->view;
            view->StartCoroutine(
                view->MakeEffectRoutine(view->altLook ? AltMarkerEffect() : MarkerEffect(), false, 10, false).Get());
        }
}

int32_t JointAssaultAction::GetPreviewDamage()
{
    if (!Object::IsAlive(owner) || owner->GetGroup() != 0)
        return 0;
    const auto term = [](GridUnit* unit)
    {
        const float mean = static_cast<float>(unit->attackValue + unit->attackValueB) * 0.5f;
        const auto whole = static_cast<int32_t>(mean);
        if (unit->member == nullptr)
            return whole;
        return Mathf::RoundToInteger(static_cast<float>(whole) *
                                     (pravix::Ref<TeamMember>(unit->member)->GetStatBonus() + 1));
    };
    int32_t sum = term(owner);
    for (int32_t i = 0; i < partners->Count(); i++)
        sum += term((*partners)[i]);
    if (partners->Count() >= 2)
        sum = Mathf::RoundToInteger(static_cast<float>(sum) * (JointBonus() + 1));
    return sum;
}

float JointAssaultAction::Multiplier(GridUnit* unit)
{
    if (unit->GetGroup() != 0 || IsMemberless(unit) || unit->member == nullptr)
        return 1;
    pravix::Ref<TeamMember> member = unit->member;
    return member->GetStatBonus() + 1 + member->GetStatBonusB();
}

int32_t JointAssaultAction::PickAttackNumber(int32_t count)
{
    int32_t n = TessalyEngine::Random::Range(1, count + 1);
    if (n == lastPickIndex)
        n = n < count ? n + 1 : 1;
    lastPickIndex = n;
    return n;
}

void JointAssaultAction::StartAttackEffects()
{
    pravix::Ref<GridUnit> unit = owner;
    pravix::Ref<SpriteView> view = unit->view;
    const auto numbered = [](pravix::String* prefix, int32_t n)
    { return pravix::String::Concat(prefix, TwoDigits(n)); };
    const auto start = [&](GridUnit* on, pravix::String* name, bool thenIdle)
    {
        Steps::Note([&] { return "attack " + Steps::NameOf(on) + " " + name->ToUTF8(); });
        on->view->StartCoroutine(on->view->MakeEffectRoutine(name, false, 10, thenIdle).Get());
    };
    if (IsMemberless(unit))
    {
        pravix::String* objectName = unit->GetGameObject()->GetName();
        bool special = false;
        for (int32_t i = 0; i < 5; i++)
            if (objectName->Contains(pravix::Str(kKindTags[i])) && (i < 3 || view->altLook))
                special = true;
        start(unit, special ? numbered(SpecialAttackPrefix(), TessalyEngine::Random::Range(1, 4)) : PlainAttack(),
              false);
        return;
    }
    if (unit->GetGroup() != 0)
    {
        start(unit, PlainAttack(), false);
        return;
    }
    if (view->altLook)
    {
        start(unit, numbered(AttackPrefix(), PickAttackNumber(10)), true);
        for (int32_t i = 0; i < partners->Count(); i++)
            start((*partners)[i], numbered(AttackPrefix(), TessalyEngine::Random::Range(1, 11)), true);
        return;
    }
    pravix::String* name = numbered(AttackPrefix(), PickAttackNumber(3));
    start(unit, name, true);
    for (int32_t i = 0; i < partners->Count(); i++)
        start((*partners)[i], name, true);
}

JointAssaultAction::UnitList* JointAssaultAction::BeginAssault()
{
    busy = true;
    // The closing line would stay off for good after one counter-attack if the flag outlived the assault.
    counterStarted = false;
    CollectPartners(false);
    GameStateHub* hub = GameStateHub::Instance();
    hub->preparedAmount = 0;
    pravix::Ref<UnitList> team = partners;
    const int32_t partnerCount = team->Count();
    hub->attackerCount = partnerCount + 1;
    for (int32_t i = 0; i < partnerCount; i++)
        (*team)[i]->StartCoroutine((*team)[i]->MakeStateRoutine(false, true).Get());
    return team;
}

void JointAssaultAction::RollDodgeAndCritical(GridUnit* unit, ActionResolver* target, int32_t partnerCount)
{
    float chance = target->evasion + Steps::DodgeBonus();
    for (int32_t i = 0; i < partnerCount; i++)
        chance *= kPartnerDodgeFactor;
    const float ratio = static_cast<float>(target->health) / static_cast<float>(target->maxHealth);
    const float lowHealth =
        ratio < kLowHealthRatio && unit->GetGroup() == 1 ? PlayerProfile::Instance()->lowHealthChanceBonus : 0;
    EvasionModifier* modifier = target->GetComponent<EvasionModifier>();
    const float extra = modifier != nullptr && modifier->GetEnabled() ? modifier->chance : 0;
    dodged = TessalyEngine::Random::Range(0.0f, 1.0f) < chance + lowHealth + extra;
    if (modifier != nullptr && !modifier->GetEnabled())
        dodged = false;
    critical = TessalyEngine::Random::Range(0.0f, 1.0f) <= unit->rateA;
    if (partnerCount > 3)
        dodged = false;
    if (partnerCount > 0)
        critical = false;
}

int32_t JointAssaultAction::RollPool(GridUnit* unit, UnitList* team, int32_t partnerCount)
{
    int32_t pool = static_cast<int32_t>(
        static_cast<float>(TessalyEngine::Random::Range(unit->attackValue, unit->attackValueB)) * Multiplier(unit));
    for (int32_t i = 0; i < partnerCount; i++)
    {
        GridUnit* partner = (*team)[i];
        pool += static_cast<int32_t>(
            static_cast<float>(TessalyEngine::Random::Range(partner->attackValue, partner->attackValueB)) *
            Multiplier(partner));
    }
    return pool;
}

void JointAssaultAction::CountHits(GridUnit* unit, int32_t pool, int32_t partnerCount)
{
    if (partnerCount == 0)
    {
        unit->hitCount = unit->GetGroup() == 0 && !IsMemberless(unit) && !unit->countering && !dodged
                             ? TessalyEngine::Random::Range(3, 5) + (critical ? 2 : 0)
                             : 1;
        unit->hitCount = Mathf::MinOf(unit->hitCount, pool);
    }
    else
    {
        unit->hitCount = 1;
        GameStateHub::Instance()->actionCount++;
    }
    Steps::Note([&] { return "pool " + std::to_string(pool) + " in " + std::to_string(unit->hitCount); });
}

float JointAssaultAction::CallOutPause(GridUnit* unit, GridUnit* struck, int32_t partnerCount)
{
    float pause = partnerCount <= 4 ? ReactionPause(17 + partnerCount, unit->GetTransform()) : 0;
    if (pause == 0 && struck != nullptr)
        pause = ReactionPause(3, struck->GetTransform());
    return pause;
}

bool JointAssaultAction::FinaleDue(GridUnit* unit, ActionResolver* target, UnitList* team, int32_t partnerCount)
{
    if (!GameStateHub::Instance()->firstStage || partnerCount <= 3 || target->group != 1)
        return false;
    int32_t ordinary = IsMemberless(unit) ? 0 : 1;
    for (int32_t i = 0; i < partnerCount; i++)
        if (IsOrdinaryUnit((*team)[i]))
            ordinary++;
    return ordinary >= kFinaleAttackers;
}

bool JointAssaultAction::RollCounter(GridUnit* struck)
{
    const float counterChance = struck->rateB + (struck->GetGroup() == 1 ? Steps::CounterBonus() : 0);
    bool counter = TessalyEngine::Random::Range(0.0f, 1.0f) < counterChance;
    pravix::Ref<pravix::List<pravix::Ref<ActionScriptBase>>> answers = struck->actions;
    if (answers != nullptr && dodged)
        for (int32_t i = 0; i < answers->Count(); i++)
            if (HasCounterTag((*answers)[i]))
                counter = true;
    return counter;
}

void JointAssaultAction::ShowHit(GridUnit* unit, ActionResolver* target, bool quiet, int32_t damage)
{
    const float shake = critical ? ShowCriticalHit(unit, target) : ShowPlainHit(unit, target, quiet);
    if (CameraController* camera = CameraController::Instance())
        StartCoroutine(camera->MakeShakeBurstRoutine(shake).Get());
    Steps::Note([&] { return "hit " + Steps::NameOf(target) + " " + std::to_string(damage); });
}

float JointAssaultAction::ShowPlainHit(GridUnit* unit, ActionResolver* target, bool quiet)
{
    Steps::EffectAt(HitEffect(), target, EffectAnchor::kJustAbove, KitePivot::kCenter);
    if (!quiet)
        Steps::Sound(HitSoundOf(unit, HitSoundPrefix()), 0.63f, 1.0f, HitSoundDelay(unit));
    return 1.0f;
}

float JointAssaultAction::ShowCriticalHit(GridUnit* unit, ActionResolver* target)
{
    const int32_t k = TessalyEngine::Random::Range(0, 2);
    TessalyEngine::Transform* at = target->GetTransform();
    const TessalyEngine::Vector3 position = at->GetPosition();
    const int32_t depth = target->GetUnitDepth() + 1;
    EffectSpawner* spawner = EffectSpawner::Instance();
    spawner->SpawnFrameSequence(pravix::String::Concat(SplashPrefix(), TwoDigits(k)), k + 4, depth, at->GetParent(),
                                false, 10, KitePivot::kCenter, position.x, position.y + 0.03f, position.z, 0);
    spawner->SpawnFrameSequence(CriticalRing(), 6, depth, at->GetParent(), false, 10, KitePivot::kCenter, position.x,
                                position.y + 0.03f, position.z, 0);
    Steps::Sound(HitSoundOf(unit, CriticalSoundPrefix()), 0.63f, 1.0f, HitSoundDelay(unit));
    return 2.5f;
}

void JointAssaultAction::ShowHitResult(GridUnit* unit, ActionResolver* target, GridUnit* struck, bool last,
                                       int32_t dealt, bool finale)
{
    if (last || target->health <= 0)
    {
        Steps::Note([&] { return "total " + std::to_string(dealt); });
        StartCoroutine(
            target->MakeNumberPopupRoutine(pravix::New<ActionPayload>(dealt, unit, false, nullptr), false).Get());
    }
    if (target->health <= 0)
        ReportDefeat(target, struck, finale);
}

float JointAssaultAction::ClosingPause(GridUnit* unit, GridUnit* struck)
{
    const bool party = unit->GetGroup() == 0;
    if (!party && unit->GetGroup() != 1)
        return 0;
    const float pause = ReactionPause(party ? (critical ? 9 : 11) : (critical ? 0 : 2), unit->GetTransform());
    return pause != 0 ? pause : ReactionPause(party ? 1 : 10, struck->GetTransform());
}

void JointAssaultAction::ShowIdle(GridUnit* unit, UnitList* team, int32_t partnerCount)
{
    if (!unit->GetGameObject()->GetActiveSelf())
        return;
    unit->view->StartCoroutine(unit->view->MakeEffectRoutine(SpriteView::IdleName(), false, 10, true).Get());
    for (int32_t i = 0; i < partnerCount; i++)
    {
        SpriteView* view = (*team)[i]->view;
        view->StartCoroutine(view->MakeEffectRoutine(SpriteView::IdleName(), false, 10, true).Get());
    }
}

int32_t JointAssaultAction::StartPartner(GridUnit* partner)
{
    GridUnit::FaceTowardCell(partner, targetCell.x, targetCell.y);
    const int32_t snapshot = partner->pendingReactions;
    pravix::New<GameEvtActionBegin>(partner);
    return snapshot;
}

ActionResolver* JointAssaultAction::AimedTarget()
{
    pravix::Ref<GridCell> aimed;
    if (!GridBoard::Instance()->cells->TryGetValue(targetCell, aimed))
        return nullptr;
    return aimed->GetOccupantInfo();
}

std::optional<float> JointAssaultAction::EvadePause(GridUnit* unit, GridUnit* struck)
{
    if (countered || struck == nullptr)
        return std::nullopt;
    const int32_t id = unit->GetGroup() == 0 ? 4 : unit->GetGroup() == 1 ? 13 : -1;
    if (id < 0)
        return std::nullopt;
    return ReactionPause(id, struck->GetTransform());
}

int32_t JointAssaultAction::PostFlurryClose(GridUnit* unit)
{
    const int32_t snapshot = unit->pendingReactions;
    pravix::New<GameEvtActionValues>(unit, targetCell.x, targetCell.y);
    return snapshot;
}

float JointAssaultAction::ComboMeterGain(GameStateHub* hub, int32_t partnerCount)
{
    const int32_t gains[] = {hub->tuningB, hub->tuningC, hub->tuningD, hub->tuningE};
    return static_cast<float>(gains[partnerCount - 1]);
}

bool JointAssaultAction::CounterAttackDue(GridUnit* unit, ActionResolver* target, GridUnit* struck,
                                          int32_t partnerCount, bool countering)
{
    return countered && partnerCount == 0 && target->health > 0 && unit->GetInfo()->health > 0 && struck != nullptr &&
           !countering && unit->GetComponent<EvasionModifier>() == nullptr;
}

std::optional<float> JointAssaultAction::CounterPause(GridUnit* struck)
{
    const int32_t id = struck->GetGroup() == 1 ? 5 : struck->GetGroup() == 0 ? 14 : -1;
    if (id < 0)
        return std::nullopt;
    return ReactionPause(id, struck->GetTransform());
}

int32_t JointAssaultAction::ReleasePartner(GridUnit* unit, GridUnit* partner)
{
    const int32_t snapshot = unit->pendingReactions;
    pravix::New<GameEvtActionItem>(partner);
    return snapshot;
}

bool JointAssaultAction::BreakSummonedTarget(ActionResolver* target, GridUnit* struck, int32_t partnerCount)
{
    if (struck == nullptr || !IsSummoned(struck) || partnerCount < 3 || target->health < 1)
        return false;
    JointBreakEffect* effect = AttachTimedEffect<JointBreakEffect>("JointBreakEffect", false, target, 1, 2);
    effect->factor = 0.5f;
    return true;
}

pravix::Routine JointAssaultAction::MakeActionRoutine(StrikeRecord* strike)
{
    // The assault's start: the partners leave their ready state.
    Assault run;
    run.team = BeginAssault();
    run.hub = GameStateHub::Instance();
    run.partnerCount = run.team->Count();
    run.unit = owner;
    pravix::Ref<GridUnit> unit = run.unit;
    pravix::Ref<UnitList> team = run.team;
    const int32_t partnerCount = run.partnerCount;

    // The gathering: each partner's reactions to its start end before the next one starts.
    if (partnerCount > 0)
        pravix::New<GameEvtActionBegin>(unit.Get());
    GridUnit::FaceTowardCell(unit, targetCell.x, targetCell.y);
    for (int32_t i = 0; i < partnerCount; i++)
        co_yield ActionResolver::MakeReactionWaitRoutine((*team)[i], StartPartner((*team)[i]), "a partner's start");

    // The target.
    run.target = AimedTarget();
    if (run.target == nullptr)
        co_return;
    pravix::Ref<ActionResolver> target = run.target;
    run.struck = target->GetComponent<GridUnit>();
    pravix::Ref<GridUnit> struck = run.struck;
    if (struck != nullptr)
    {
        GridUnit::FaceTowardCell(struck, unit->cellX, unit->cellY);
        co_yield nullptr;
    }

    // The rolls, bounded by the partners.
    RollDodgeAndCritical(unit, target, partnerCount);
    // The assault rolls its own, for the partners it gathered; the use's close reads them from the record.
    strike->dodged = dodged;
    strike->critical = critical;

    // The damage pool.
    run.pool = RollPool(unit, team, partnerCount);
    if (critical)
    {
        run.pool *= 2;
        if (CameraController* camera = CameraController::Instance())
            StartCoroutine(camera->MakeZoomRoutine(kCriticalZoom).Get());
        co_yield Steps::WaitSeconds(kCriticalPause);
    }
    run.pool = Mathf::MaxOf(run.pool - target->defence, 1);

    // The hits: a lone party unit's flurry, never more hits than the pool can pay 1 each.
    run.countering = unit->countering;
    CountHits(unit, run.pool, partnerCount);

    // The partners' call-out.
    if (partnerCount > 0)
        co_yield Steps::WaitSeconds(CallOutPause(unit, struck, partnerCount));

    // The approach.
    if (!run.countering)
    {
        for (int32_t i = 0; i < partnerCount; i++)
            StartCoroutine(MakeLungeRoutine((*team)[i]).Get());
        co_yield StartCoroutine(MakeLungeRoutine(unit).Get());
    }

    // The grand finale.
    run.finale = false;
    if (FinaleDue(unit, target, team, partnerCount))
    {
        run.finale = true;
        co_yield StartCoroutine(MakeFinaleRoutine(target).Get());
        AchievementReporter::Instance()->ReportAchievement28();
    }

    // The counter roll.
    countered = struck != nullptr && RollCounter(struck);
    strike->countered = countered;

    // The hit loop.
    int32_t dealt = 0;
    for (int32_t hit = 0; hit < unit->hitCount; hit++)
    {
        StartAttackEffects();
        co_yield StartCoroutine(unit->view->MakeTimedRoutine(1).Get());
        const bool last = hit == unit->hitCount - 1;
        const int32_t damage = Mathf::MaxOf(last ? run.pool - dealt : run.pool / unit->hitCount, 1);
        dealt += damage;
        co_yield MakeBlowRoutine(run, last, damage, dealt);
        co_yield StartCoroutine(unit->view->MakeLastFrameRoutine().Get());
        if (run.countering || target->health <= 0)
            break;
    }
    co_yield MakeAftermathRoutine(run);
}

pravix::Routine JointAssaultAction::MakeBlowRoutine(Assault run, bool last, int32_t damage, int32_t dealt)
{
    if (dodged)
    {
        co_yield Steps::Evade(this, run.target);
        if (const std::optional<float> pause = EvadePause(run.unit, run.struck))
            co_yield Steps::WaitSeconds(*pause);
        co_return;
    }
    ShowHit(run.unit, run.target, run.hub->firstStage && run.partnerCount > 3, damage);
    co_yield StartCoroutine(
        run.target->Run(pravix::New<ActionPayload>(damage, run.unit.Get(), false, run.team.Get()), false, false, last)
            .Get());
    ShowHitResult(run.unit, run.target, run.struck, last, dealt, run.finale);
    if (last && !countered && !run.countering && run.partnerCount == 0)
    {
        co_yield StartCoroutine(MakeKnockbackRoutine(run.target, critical ? 2 : 1).Get());
        co_yield Steps::WaitSeconds(0.1f);
    }
}

pravix::Routine JointAssaultAction::MakeAftermathRoutine(Assault run)
{
    pravix::Ref<GridUnit> unit = run.unit;
    pravix::Ref<ActionResolver> target = run.target;
    pravix::Ref<GridUnit> struck = run.struck;
    const int32_t partnerCount = run.partnerCount;

    // The flurry's close.
    co_yield ActionResolver::MakeReactionWaitRoutine(unit, PostFlurryClose(unit), "an assault's hit");

    // The combo's meter gain.
    if (partnerCount >= 1 && partnerCount <= 4)
        co_yield StartCoroutine(MeterGain(this, ComboMeterGain(run.hub, partnerCount)).Get());

    // A finale that felled nothing costs the stage's penalty.
    if (run.finale && target->health > 0 && PlayerProfile::GetCurrentSlot() >= 1)
        ShowFinaleLoss();

    // The counter-attack.
    if (CounterAttackDue(unit, target, struck, partnerCount, run.countering))
    {
        counterStarted = true;
        Steps::Note([&] { return "counter by " + Steps::NameOf(struck); });
        co_yield struck->StartCoroutine(struck->MakeCounterRoutine(unit).Get());
        if (const std::optional<float> pause = CounterPause(struck))
            co_yield Steps::WaitSeconds(*pause);
    }

    // The return.
    for (int32_t i = 0; i < partnerCount; i++)
        StartCoroutine(MakeReturnToCellRoutine((*run.team)[i]).Get());
    if (unit->GetGameObject()->GetActiveSelf() && !run.countering)
        co_yield StartCoroutine(MakeReturnToCellRoutine(unit).Get());

    // The closing line.
    if (run.pool > 0 && !run.countering && !counterStarted && target->health > 0 && struck != nullptr && !dodged)
        co_yield Steps::WaitSeconds(ClosingPause(unit, struck));

    // Idle again.
    ShowIdle(unit, run.team, partnerCount);

    // Each partner's release, its reactions ended before the next.
    for (int32_t i = 0; i < partnerCount; i++)
        co_yield ActionResolver::MakeReactionWaitRoutine(unit, ReleasePartner(unit, (*run.team)[i]),
                                                         "a partner's finish");

    // A summoned target that three partners failed to fell is left broken.
    if (BreakSummonedTarget(target, struck, partnerCount))
        co_yield Steps::WaitSeconds(0.2f);
}

pravix::Routine JointAssaultAction::MakeFinaleRoutine(ActionResolver* target)
{
    Steps::Note([] { return std::string("grand finale"); });
    // A finale that never ends is removed at the bound, so it does not stand over the battle.
    return Steps::MakeShowPrefabRoutine(FinalePath(), FinaleMessage(), target, kFinaleLimitSeconds,
                                        FinaleTimeoutText());
}

void JointAssaultAction::ShowFinaleLoss()
{
    pravix::Ref<pravix::List<int32_t>> penalties = PlayerProfile::Instance()->stagePenalties;
    const int32_t slot = PlayerProfile::GetCurrentSlot();
    if (penalties == nullptr || slot - 1 >= penalties->Count())
        return;
    const int32_t cost = (*penalties)[slot - 1];
    TessalyEngine::Debug::WriteInfo(pravix::String::Concat(FinaleLossLog(), pravix::Int32::ToString(cost)));
    if (MessageFeed* feed = MessageFeed::Instance())
        feed->ShowText(LanguageSettings::Instance()->GetTextReplaced(
                           FinaleLossKey(), FinaleLossTable(), FinaleLossPlaceholder(), pravix::Int32::ToString(cost)),
                       true);
}

void JointAssaultAction::ReportDefeat(ActionResolver* target, GridUnit* struck, bool finale)
{
    const bool summoned = IsSummoned(struck);
    if (finale && summoned && PlayerProfile::GetCurrentSlot() > 0)
        AchievementReporter::Instance()->ReportAchievement29();
    pravix::Ref<ContentEntry> entry = ContentDatabase::currentEntry;
    const int32_t stage = GameStateHub::Instance()->stageIndex;
    if (entry == nullptr || entry->goalLists == nullptr || stage < 0 || stage >= entry->goalLists->Count())
        return;
    pravix::Ref<pravix::List<pravix::Ref<ConditionRule>>> goals = (*entry->goalLists)[stage];
    const bool joint = partners->Count() > 0;
    Steps::Note([&] { return "defeat told" + std::string(joint ? " jointly" : ""); });
    for (int32_t i = 0; i < goals->Count(); i++)
    {
        ConditionRule* goal = (*goals)[i];
        pravix::String* kind = goal->key;
        if (SameText(kind, JointFinishTypeRule::KindName()) && struck != nullptr)
            pravix::Cast<JointFinishTypeRule>(goal)->ReportDefeat(struck->contentIndex);
        else if (SameText(kind, JointFinishMarkedRule::KindName()) && summoned)
            goal->SetCompleted(true);
        else if (SameText(kind, JointFinishLastRule::KindName()) &&
                 GameStateHub::Instance()->ListActiveSideOneUnits()->Count() <= 1)
            goal->SetCompleted(true);
        else if (!joint)
            continue;
        else if (SameText(kind, FinisherNamedLastRule::KindName()) && target->group == 2)
            pravix::Cast<FinisherNamedLastRule>(goal)->ReportDefeat(target->GetGameObject()->GetName());
        else if (SameText(kind, FinisherMarkedRule::KindName()) && summoned)
            goal->SetCompleted(true);
        else if (SameText(kind, FinisherLastRule::KindName()) && target->group == 1)
            pravix::Cast<FinisherLastRule>(goal)->ReportDefeat();
    }
    if (!joint || target->group != 1)
        return;
    UnitAI* logic = target->GetComponent<UnitAI>();
    if (logic == nullptr)
        return;
    for (int32_t i = 0; i < partners->Count(); i++)
    {
        pravix::Ref<pravix::List<pravix::Ref<ActionScriptBase>>> owned = (*partners)[i]->actions;
        bool bounty = false;
        for (int32_t a = 0; owned != nullptr && a < owned->Count(); a++)
            bounty = bounty || HasBountyTag((*owned)[a]);
        if (bounty)
            StartCoroutine(MeterGain(this, logic->meterBounty * 0.5f).Get());
    }
}
} // namespace Game

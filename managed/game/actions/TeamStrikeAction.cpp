#include <string>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Random.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Time.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/TeamStrikeAction.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/effects/PersistentStub.h"
#include "managed/game/services/AchievementReporter.h"
#include "managed/game/services/GameEventRecords.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/BattleRecord.h"
#include "managed/game/state/FinisherLastRule.h"
#include "managed/game/state/FinisherMarkedRule.h"
#include "managed/game/state/FinisherNamedLastRule.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/JointFinishLastRule.h"
#include "managed/game/state/JointFinishMarkedRule.h"
#include "managed/game/state/JointFinishTypeRule.h"
#include "managed/game/state/MessageFeed.h"

GAME_CLASS(TeamStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Object;
using TessalyEngine::Vector2;
using GoalList = pravix::List<pravix::Ref<ConditionRule>>;

bool IsKind(pravix::String* a, pravix::String* b)
{
    return a != nullptr && a->Equals(b);
}

// The stage's goals, none outside a stage.
GoalList* TeamStrikeGoals()
{
    pravix::Ref<ContentEntry> entry = ContentDatabase::currentEntry;
    const int32_t stage = GameStateHub::Instance()->stageIndex;
    if (entry == nullptr || entry->goalLists == nullptr || stage < 0 || stage >= entry->goalLists->Count())
        return nullptr;
    return (*entry->goalLists)[stage];
}

bool IsTrackedUnit(GridUnit* unit)
{
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> tracked = GameContentLists::Instance()->markedUnits;
    return Object::IsAlive(unit) && tracked != nullptr && tracked->Contains(unit);
}

// The first action of the member's list that has an item.
ActionScriptBase* FirstItemActionOf(TeamMember* member)
{
    if (member->actions.Get() == nullptr)
        return nullptr;
    for (int32_t i = 0; i < member->actions->Count(); i++)
        if (Object::IsAlive((*member->actions)[i]) && TeamStrikeAction::HasItem((*member->actions)[i]))
            return (*member->actions)[i];
    return nullptr;
}

} // namespace

bool TeamStrikeAction::HasItem(ActionScriptBase* action)
{
    return Object::IsAlive(action->sourceItem);
}

bool TeamStrikeAction::CountsForFinisher(GridUnit* unit)
{
    return unit->memberId != GridUnit::kMemberlessId;
}

int32_t TeamStrikeAction::GetAlternateValue()
{
    if (!Object::IsAlive(owner) || !Object::IsAlive(owner->member) || !Object::IsAlive(sourceItem))
        return 0;
    const int32_t base = alternateValue;
    const float share = sourceItem->GetTotalStats()->actionPower;
    const int32_t grown = base + TessalyEngine::Mathf::RoundToInteger(share * static_cast<float>(base));
    TeamMember* member = owner->member;
    const float scale = (StrikeBonus(member) + 1) + member->GetStatBonus();
    return static_cast<int32_t>(static_cast<float>(grown) * scale + static_cast<float>(TessalyEngine::Random::Range(
                                                                        owner->attackValue, owner->attackValueB)));
}

int32_t TeamStrikeAction::GetPreviewDamage()
{
    int32_t total = GetAlternateValue();
    pravix::Ref<UnitList> supporters = CollectReactingUnits(false, true);
    for (int32_t i = 0; i < supporters->Count(); i++)
    {
        GridUnit* supporter = (*supporters)[i];
        // A supporter without a member or an item action adds nothing to what is shown.
        ActionScriptBase* weapon = Object::IsAlive(supporter->member) ? FirstItemActionOf(supporter->member) : nullptr;
        if (weapon != nullptr)
            total += weapon->GetAlternateValue();
    }
    return total;
}

void TeamStrikeAction::Update()
{
    if (Vector2::Equal(hoverCell, lastHoverCell))
        return;
    // The markers of the cell left go; the new cell's supporters get theirs.
    ClearReactionMarkers();
    GameStateHub::Instance()->preparedAmount = GetPreviewDamage();
    lastHoverCell = hoverCell;
}

void TeamStrikeAction::RestorePower()
{
    if (!powerHeld)
        return;
    alternateValue = savedPower;
    powerHeld = false;
}

int32_t TeamStrikeAction::CountingParticipants(GridUnit* unit, UnitList* supporters)
{
    int32_t counting = CountsForFinisher(unit) ? 1 : 0;
    for (int32_t i = 0; i < supporters->Count(); i++)
        if (CountsForFinisher((*supporters)[i]))
            counting++;
    return counting;
}

pravix::Routine TeamStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    const Vector2 cell = targetCell;
    pravix::Ref<UnitList> supporters = CollectReactingUnits(true, false);
    const int32_t count = supporters->Count();
    Steps::Note([&] { return "supporters " + std::to_string(count); });
    if (count > 0)
        pravix::New<GameEvtActionBegin>(unit.Get());

    savedPower = alternateValue;
    powerHeld = true;
    PowerGuard guard{this};
    alternateValue = GetAlternateValue();
    Steps::Note([&] { return "power " + std::to_string(alternateValue); });

    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    const bool finisher = count >= kFinisherSupporters && target->group == 1 &&
                          CountingParticipants(unit, supporters) >= kFinisherParticipants;
    if (count > 0)
        BattleRecord::TeamStrikeJoined(this, supporters, finisher);
    if (finisher)
    {
        co_yield StartCoroutine(MakeFinisherRoutine(target).Get());
        PersistentStub::Instance()->Touch();
    }

    // The linked attacks add their rolls to the charge; they are this strike's power.
    const int32_t chargeBefore = charge;
    for (int32_t i = 0; i < count; i++)
    {
        TessalyEngine::Coroutine* joined =
            StartCoroutine(MakeLinkedAttackRoutine((*supporters)[i], cell.x, cell.y).Get());
        if (SupportersInTurn())
            co_yield joined;
    }
    alternateValue += charge - chargeBefore;
    charge = chargeBefore;
    Steps::Note([&] { return "team power " + std::to_string(alternateValue); });

    co_yield StartCoroutine(MakeAttackDisplayRoutine(unit, alternateValue, 0, count, supporters, cell.x, cell.y).Get());
    co_yield StartCoroutine(MakeFollowUpRoutine(target, supporters).Get());
}

pravix::Routine TeamStrikeAction::MakeFollowUpRoutine(ActionResolver* targetArgument, UnitList* supportersArgument)
{
    pravix::Ref<ActionResolver> target = targetArgument;
    pravix::Ref<UnitList> supporters = supportersArgument;
    const int32_t count = supporters->Count();
    TellTeamKillGoals(target, count);
    TellFinisherGoals(target, supporters, false);
    co_yield StartCoroutine(MakeDoneWaitRoutine().Get());
    ChargePenalty(target, count);
    CountTeamStrike(count);
    RestorePower();
    co_yield StartCoroutine(MakeTrackedMarkRoutine(target, count).Get());
}

pravix::Routine TeamStrikeAction::MakeFinisherRoutine(ActionResolver* target)
{
    Steps::Note([] { return std::string("finisher called"); });
    return Steps::MakeShowPrefabRoutine(FinisherPath(), FinisherMessage(), target, kFinisherLimitSeconds,
                                        FinisherTimeoutText());
}

void TeamStrikeAction::TellTeamKillGoals(ActionResolver* target, int32_t supporterCount)
{
    GoalList* goals = TeamStrikeGoals();
    if (target->health >= 1 || supporterCount == 0 || goals == nullptr)
        return;
    Steps::Note([] { return std::string("team kill told"); });
    GridUnit* struck = target->GetComponent<GridUnit>();
    for (int32_t i = 0; i < goals->Count(); i++)
    {
        ConditionRule* goal = (*goals)[i];
        if (target->group == 2 && IsKind(goal->key, FinisherNamedLastRule::KindName()))
            pravix::Cast<FinisherNamedLastRule>(goal)->ReportDefeat(target->GetGameObject()->GetName());
        if (IsTrackedUnit(struck) && IsKind(goal->key, FinisherMarkedRule::KindName()))
            goal->SetCompleted(true);
        if (target->group == 1 && IsKind(goal->key, FinisherLastRule::KindName()))
            pravix::Cast<FinisherLastRule>(goal)->ReportDefeat();
    }
}

void TeamStrikeAction::TellFinisherGoals(ActionResolver* target, UnitList* supporters, bool foesOnly)
{
    if (supporters->Count() < kFinisherSupporters || target->health >= 1 ||
        CountingParticipants(owner, supporters) < kFinisherParticipants || (foesOnly && target->group != 1))
        return;
    Steps::Note([] { return std::string("finisher goals told"); });
    GridUnit* struck = target->GetComponent<GridUnit>();
    if (IsTrackedUnit(struck) && PlayerProfile::GetCurrentSlot() > 0)
        AchievementReporter::Instance()->ReportAchievement29();
    GoalList* goals = TeamStrikeGoals();
    for (int32_t i = 0; goals != nullptr && i < goals->Count(); i++)
    {
        ConditionRule* goal = (*goals)[i];
        if (IsKind(goal->key, JointFinishTypeRule::KindName()) && struck != nullptr)
            pravix::Cast<JointFinishTypeRule>(goal)->ReportDefeat(struck->contentIndex);
        else if (IsKind(goal->key, JointFinishMarkedRule::KindName()) && IsTrackedUnit(struck))
            goal->SetCompleted(true);
        else if (IsKind(goal->key, JointFinishLastRule::KindName()) &&
                 GameStateHub::Instance()->ListActiveSideOneUnits()->Count() <= 1)
            goal->SetCompleted(true);
    }
}

pravix::Routine TeamStrikeAction::MakeDoneWaitRoutine()
{
    pravix::Ref<GridUnit> unit = owner;
    const int32_t snapshot = unit->pendingReactions;
    pravix::New<GameEvtActionValues>(unit.Get(), targetCell.x, targetCell.y);
    co_yield ActionResolver::MakeReactionWaitRoutine(unit, snapshot, "a team strike's end");
}

void TeamStrikeAction::ChargePenalty(ActionResolver* target, int32_t supporterCount)
{
    if (supporterCount < kFinisherSupporters || target->health <= 0)
        return;
    pravix::Ref<pravix::List<int32_t>> values = PlayerProfile::Instance()->stagePenalties;
    const int32_t slot = PlayerProfile::GetCurrentSlot();
    // Slot 0 has no value before it: no penalty there, nor past the list.
    if (values == nullptr || slot < 1 || slot - 1 >= values->Count())
    {
        TessalyEngine::Debug::WriteWarning(pravix::String::Concat(NoPenaltyText(), pravix::Int32::ToString(slot)));
        return;
    }
    const int32_t cost = (*values)[slot - 1];
    Steps::Note([&] { return "penalty " + std::to_string(cost); });
    MessageFeed* feed = MessageFeed::Instance();
    if (feed == nullptr)
        return;
    feed->StartCoroutine(feed->MakeTimedRoutine(static_cast<float>(-cost)).Get());
    feed->ShowText(LanguageSettings::Instance()->GetTextReplaced(PenaltyKey(), PenaltyTable(), PenaltyPlaceholder(),
                                                                 pravix::Int32::ToString(cost)),
                   true);
}

void TeamStrikeAction::CountTeamStrike(int32_t supporterCount)
{
    if (supporterCount > 0)
        GameStateHub::Instance()->actionCount++;
}

pravix::Routine TeamStrikeAction::MakeTrackedMarkRoutine(ActionResolver* targetArgument, int32_t supporterCount)
{
    pravix::Ref<ActionResolver> target = targetArgument;
    pravix::Ref<GridUnit> struck = target->GetComponent<GridUnit>();
    if (!Object::IsAlive(struck) || !IsTrackedUnit(struck) || supporterCount < kMarkingSupporters ||
        struck->GetInfo()->health <= 0)
        co_return;
    TrackedMarkEffect* effect = AttachTimedEffect<TrackedMarkEffect>("TrackedMarkEffect", false, target, 1, 2);
    effect->factor = kTrackedMarkFactor;
    co_yield Steps::WaitSeconds(kTrackedMarkPause);
}
} // namespace Game

#include "managed/game/state/ActionResolver.h"

#include <string>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/StringBuilder.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/AchievementReporter.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/EventReactionTable.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameEventRecords.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionPayload.h"
#include "managed/game/state/BattleRecord.h"
#include "managed/game/state/BreakableTarget.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/ResolverGoals.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitEffectBase.h"
#include "managed/game/state/VulnerableEffect.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(ActionResolver, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::Mathf;
using TessalyEngine::Object;

namespace
{
pravix::Object* ResolverWait(float seconds)
{
    return pravix::NewObject<TessalyEngine::WaitForSeconds>(seconds);
}

int32_t WidgetDepthBelow(TessalyEngine::Component* owner)
{
    KiteWidget* widget = owner->GetComponentInChildren<KiteWidget>();
    return widget != nullptr ? widget->GetDepth() : 0;
}
} // namespace

int32_t ActionResolver::GetUnitDepth(GridUnit* unit)
{
    if (Object::IsAlive(unit->view))
        return unit->view->GetTopDepth();
    return WidgetDepthBelow(unit);
}

int32_t ActionResolver::GetUnitDepth()
{
    if (Object::IsAlive(view))
        return view->GetTopDepth();
    return WidgetDepthBelow(this);
}

void ActionResolver::Start()
{
    maxHealth = Mathf::MaxOf(maxHealth, 1);
    view = GetComponent<SpriteView>();
    breakable = GetComponent<BreakableTarget>();
    damageTaken = 0;
}

void ActionResolver::SetUpEffect(UnitEffectBase* effect, int32_t tickPhase, int32_t turns, bool harmful)
{
    effect->tickPhase = tickPhase;
    effect->isHarmful = harmful;
    if (turns == -1)
    {
        effect->turnsLeft = 1;
        effect->countsDown = false;
    }
    else
        effect->turnsLeft = turns;
}

pravix::Routine ActionResolver::MakeReactionWaitRoutine(GridUnit* unit, int32_t snapshot, const char* eventName,
                                                        int32_t maxFrames)
{
    for (int32_t frames = 0; Object::IsAlive(unit) && unit->pendingReactions > snapshot; frames++)
    {
        if (frames >= maxFrames)
        {
            const std::string message = "Reactions to " + std::string(eventName) + " of " + unit->GetName()->ToUTF8() +
                                        " still pending after " + std::to_string(maxFrames) + " frames (count " +
                                        std::to_string(unit->pendingReactions) + ", was " + std::to_string(snapshot) +
                                        ")";
            TessalyEngine::Debug::WriteError(pravix::Str(message.c_str()), unit);
            co_return;
        }
        co_yield nullptr;
    }
}

void ActionResolver::AdjustDamage(ActionPayload* payload, bool applyDefence)
{
    if (auto* amplifier = GetComponent<Amplifier>())
        payload->amount = TruncateToInt(payload->amount * (1.0f + amplifier->factor));
    payload->amount = Mathf::MaxOf(payload->amount - (applyDefence ? defence : 0), 1);
}

pravix::Routine ActionResolver::Run(ActionPayload* payloadArgument, bool showNumber, bool applyDefence,
                                    bool raiseEvents)
{
    if (!GetEnabled())
        co_return;
    // A fallen member keeps its cell and its effects: a lingering hurt's tick must not fell it, or count, again.
    if (health == 0 && payloadArgument->amount >= 0)
        co_return;
    pravix::Ref<ActionPayload> payload = payloadArgument;
    const int32_t healthBefore = health;
    if (payload->amount >= 1)
        AdjustDamage(payload, applyDefence);
    else if (payload->amount < 0)
        ResolverGoals::ReportHeal(payload->amount);
    health = Mathf::ClampRange(health - payload->amount, 0, maxHealth);
    damageTaken += payload->amount;
    BattleRecord::Resolved(this, payload, healthBefore);
    if (group == 0)
        GameStateHub::Instance()->sideZeroDamage += payload->amount;
    if (showNumber)
        StartCoroutine(MakeNumberPopupRoutine(payload, true).Get());
    ReportSpecialHit(payload);
    ResolverGoals::ReportMarkedHit(payload, GetComponent<GridUnit>());
    if (payload->amount >= 1)
        LogHit(payload->source, healthBefore - health);
    if (raiseEvents && payload->amount - healthBefore >= 1)
    {
        // A blow beyond what the unit had left tells the unit by how much; its reactions end before it falls.
        // The wait is only entered when one started, so an overkill nobody answers keeps the resolution's pace.
        if (pravix::Ref<GridUnit> struck = GetComponent<GridUnit>(); struck != nullptr)
        {
            const int32_t snapshot = struck->pendingReactions;
            pravix::New<GameEvtResolveExcess>(struck, payload->amount - healthBefore);
            if (struck->pendingReactions > snapshot)
                co_yield MakeReactionWaitRoutine(struck, snapshot, "an overkill");
        }
    }

    if (health == 0)
    {
        ReportSpecialDefeat();
        co_yield Defeat(payload);
        co_return;
    }
    GridUnit* source = payload->source;
    if (payload->amount >= 1 && Object::IsAlive(view))
    {
        StartCoroutine(view->MakeEffectRoutine(HurtName(), false, SpriteView::kIdleFramesPerSecond, true).Get());
        const int32_t dealt = healthBefore - health;
        if (source != nullptr && raiseEvents)
        {
            const int32_t snapshot = source->pendingReactions;
            pravix::New<GameEvtResolveSource>(source, dealt, this);
            co_yield MakeReactionWaitRoutine(source, snapshot, "a hit dealt");
        }
        pravix::Ref<GridUnit> struck = GetComponent<GridUnit>();
        if (struck != nullptr && raiseEvents)
        {
            const int32_t snapshot = struck->pendingReactions;
            pravix::New<GameEvtResolveTarget>(struck, dealt, payload);
            co_yield MakeReactionWaitRoutine(struck, snapshot, "a hit taken");
        }
        if (struck != nullptr)
            ResolverGoals::ReportHit(payload, struck);
        co_return;
    }
    if (!Object::IsAlive(view))
        co_return;
    const int32_t healed = health - healthBefore;
    StartCoroutine(
        view->MakeEffectRoutine(SpriteView::IdleName(), false, SpriteView::kIdleFramesPerSecond, true).Get());
    if (source == nullptr || healed < 1)
        co_return;
    const int32_t snapshot = source->pendingReactions;
    pravix::New<GameEvtHealed>(source, healed);
    co_yield MakeReactionWaitRoutine(source, snapshot, "a heal");
}

void ActionResolver::LogHit(GridUnit* source, int32_t dealt)
{
    auto* line = pravix::NewObject<pravix::StringBuilder>();
    line->Append(HitLogPrefix());
    if (Object::IsAlive(source))
        line->Append(source->GetGameObject()->GetName())->Append(HitText());
    else
        line->Append(UnsourcedHitText());
    line->Append(GetGameObject()->GetName())->Append(HitAmountText())->Append(pravix::Int32::ToString(dealt));
    line->Append(HitSeparator())->Append(pravix::Int32::ToString(health))->Append(HitHealthText());
    TessalyEngine::Debug::WriteInfo(line->ToString());
}

void ActionResolver::ReportSpecialHit(ActionPayload* payload)
{
    GridUnit* source = payload->source;
    if (!GetGameObject()->GetName()->Equals(SpecialTargetName()) || !Object::IsAlive(source) ||
        !Object::IsAlive(source->member) || !Object::IsAlive(source->member->GetPrefabInfo()))
        return;
    if (!source->member->GetPrefabInfo()->GetGameObject()->GetName()->Contains(SpecialAttackerText()))
        return;
    AchievementReporter::Instance()->ReportAchievement31();
    GameDataStore::Instance()->SetBool(SpecialHitKey(), true);
}

void ActionResolver::ReportSpecialDefeat()
{
    if (GetGameObject()->GetName()->Contains(SpecialKillText()))
        AchievementReporter::Instance()->ReportAchievement32();
}

pravix::Routine ActionResolver::Defeat(ActionPayload* payloadArgument)
{
    pravix::Ref<ActionPayload> payload = payloadArgument;
    if (!Object::IsAlive(view))
    {
        GameStateHub::Instance()->destroyedObjectCount += 1;
        if (breakable == nullptr)
            pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
        // Run within the resolution, not on this object, which the break deactivates at its end: a wait on a
        // coroutine stopped that way would be abandoned, and with it the action waiting for this hit.
        co_yield breakable->MakeTriggerRoutine();
        co_return;
    }
    pravix::Ref<GridUnit> source = payload->source;
    if (group == 0 && source != nullptr)
    {
        float pause = EventReactionTable::Trigger(kVictorReactionId, source->GetTransform());
        if (pause == 0)
            pause = EventReactionTable::Trigger(kFallenReactionId, GetTransform());
        co_yield ResolverWait(pause);
    }
    pravix::Ref<GridUnit> fallen = GetComponent<GridUnit>();
    if (fallen != nullptr)
        co_yield StartCoroutine(fallen->MakeDefeatRoutine().Get());
    if (source == nullptr)
        co_return;
    const int32_t snapshot = source->pendingReactions;
    pravix::New<GameEvtResolvePair>(source, fallen);
    co_yield MakeReactionWaitRoutine(source, snapshot, "a defeat");
    ResolverGoals::ReportDefeat(payload, fallen, group);
}
} // namespace Game

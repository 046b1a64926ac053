#include "managed/game/actions/TriggeredActionBase.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/EventBus.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/state/BattleRecord.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
// One start of a reaction: the unit whose count it raised, and whether it gave the raise back.
class ReactionRun : public pravix::Object
{
    PRAVIX_OBJECT(ReactionRun, pravix::Object)
public:
    ReactionRun() = default;
    explicit ReactionRun(GridUnit* raised) : subject(raised) {}

    pravix::Ref<GridUnit> subject;
    bool stepped = false;
    bool released = false;
};

// A stopped run's routine is disposed, so that its own guards run; the run's raise goes back after it.
struct ReactionRunEnd
{
    TriggeredActionBase* action;
    pravix::Ref<ReactionRun> run;
    pravix::Routine routine;
    bool ended = false;
    void (TriggeredActionBase::*release)(ReactionRun*);
    ~ReactionRunEnd()
    {
        if (!ended && routine != nullptr)
            routine->Dispose();
        (action->*release)(run);
    }
};
} // namespace Game

GAME_CLASS(ReactionRun, pravix::Object) {}
GAME_CLASS(TriggeredActionBase, Game::ActionScriptBase) {}

namespace Game
{
pravix::List<pravix::Ref<pravix::String>>* TriggeredActionBase::EventKeysOf(int32_t kind)
{
    auto* keys = pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
    switch (kind)
    {
    case kOnStateOn:
        keys->Add(GameEvent::UnitStateOnKey());
        break;
    case kOnActionValues:
        keys->Add(GameEvent::ActionValuesKey());
        break;
    case kOnExcess:
        keys->Add(GameEvent::ResolveExcessKey());
        break;
    case kOnFlagSet:
        keys->Add(GameEvent::UnitFlagSetKey());
        break;
    case kOnActionBegin:
        keys->Add(GameEvent::ActionBeginKey());
        break;
    case kOnEngaged:
        keys->Add(GameEvent::UnitEngagedKey());
        break;
    case kOnBeginOrEngaged:
        keys->Add(GameEvent::ActionBeginKey());
        keys->Add(GameEvent::UnitEngagedKey());
        break;
    case kOnActionItem:
        keys->Add(GameEvent::ActionItemKey());
        break;
    case kOnMoved:
        keys->Add(GameEvent::UnitMovedKey());
        break;
    case kOnCellCommand:
        keys->Add(GameEvent::CellCommandKey());
        break;
    case kOnHitTaken:
        keys->Add(GameEvent::ResolveTargetKey());
        break;
    case kOnHitDealt:
        keys->Add(GameEvent::ResolveSourceKey());
        break;
    case kOnDefeatDealt:
        keys->Add(GameEvent::ResolvePairKey());
        break;
    default:
        break;
    }
    return keys;
}

void TriggeredActionBase::RefreshTriggers()
{
    pravix::Ref<pravix::Array<int32_t>> kinds = triggerKinds;
    const int32_t count = kinds->Length();
    for (int32_t i = 0; i < count; i++)
    {
        const bool listens = equipped && PlayerProfile::GetCurrentSlot() >= unlockLevel;
        pravix::List<pravix::Ref<pravix::String>>* keys = EventKeysOf((*kinds)[i]);
        for (int32_t k = 0; k < keys->Count(); k++)
        {
            if (listens)
                EventBus::AddListener((*keys)[k], GetGameObject());
            else
                EventBus::RemoveListener((*keys)[k], GetGameObject());
        }
    }
}

void TriggeredActionBase::OnActionItem(GameEvtActionItem* record)
{
    // Its subject is any object: only a unit can be the owner.
    StartReaction(pravix::As<GridUnit>(pravix::Ref<GameEvtActionItem>(record)->Item.Get()), record);
}

void TriggeredActionBase::OnResolveTarget(GameEvtResolveTarget* record)
{
    GridUnit* subject = SubjectOf(record);
    if (TessalyEngine::Object::AreDifferent(subject, owner) || cooldown != 0)
        return;
    cooldown = cooldownTurns;
    StartReaction(subject, record);
}

void TriggeredActionBase::StartReaction(GridUnit* subject, pravix::Object* record)
{
    if (TessalyEngine::Object::AreDifferent(subject, owner))
        return;
    // Both gone: equal, but there is no count to raise.
    if (subject == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    BattleRecord::ReactionStarted(this, record);
    subject->pendingReactions += 1;
    linkedObject = record;
    if (openRuns == nullptr)
        openRuns = pravix::NewObject<pravix::List<pravix::Ref<ReactionRun>>>();
    pravix::Ref<ReactionRun> run = pravix::NewObject<ReactionRun>(subject);
    openRuns->Add(run);
    StartCoroutine(RunReaction(run, MakeActionRoutine(CurrentStrike())).Get());
    // A run the engine refused to start never takes its first step: nothing else would give its raise back.
    if (!run->stepped)
        Release(run);
}

pravix::Routine TriggeredActionBase::MakeIdleRoutine()
{
    co_return;
}

pravix::Routine TriggeredActionBase::RunReaction(ReactionRun* runArgument, pravix::Routine routine)
{
    ReactionRunEnd end{this, runArgument, routine, false, &TriggeredActionBase::Release};
    end.run->stepped = true;
    for (;;)
    {
        // A step may post an event that starts another run of this action inside it.
        pravix::Ref<ReactionRun> outer = steppingRun;
        steppingRun = end.run;
        bool more = false;
        try
        {
            more = routine->MoveNext();
        }
        catch (...)
        {
            steppingRun = outer;
            end.ended = true;
            throw;
        }
        steppingRun = outer;
        if (!more)
            break;
        co_yield routine->GetCurrent();
    }
    end.ended = true;
}

void TriggeredActionBase::ReleaseReaction()
{
    if (steppingRun != nullptr)
        Release(steppingRun);
}

void TriggeredActionBase::Release(ReactionRun* run)
{
    if (run->released)
        return;
    run->released = true;
    if (openRuns != nullptr && openRuns->Contains(run))
        openRuns->RemoveAt(openRuns->IndexOf(run));
    GridUnit* subject = run->subject;
    if (TessalyEngine::Object::IsAlive(subject))
        subject->pendingReactions -= 1;
}

void TriggeredActionBase::ReleaseOpenRuns()
{
    while (openRuns != nullptr && openRuns->Count() > 0)
        Release((*openRuns)[0]);
}

void TriggeredActionBase::OnDestroy()
{
    ReleaseOpenRuns();
}
} // namespace Game

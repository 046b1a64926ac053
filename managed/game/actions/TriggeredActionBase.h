#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/List.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/GameEventRecords.h"

namespace Game
{
class ReactionRun;

// The base of the reaction actions that a battle event about their owner starts. The action's game object
// listens to the events its trigger kinds name; each event about the owner raises the owner's
// pendingReactions and runs the action's routine, and that raise is lowered exactly once however the run
// ends: at the routine's own release step or its end, when it throws, when it is stopped, when the action is
// destroyed.
class TriggeredActionBase : public ActionScriptBase
{
    PRAVIX_OBJECT(TriggeredActionBase, ActionScriptBase)
public:
    // No trigger kinds until its prefab gives some.
    TriggeredActionBase() : triggerKinds(pravix::Array<int32_t>::New(0)) {}

    // The events a trigger kind names; kind 6 names two, kinds above 12 none.
    enum TriggerKind : int32_t
    {
        kOnStateOn = 0,
        kOnActionValues = 1,
        kOnExcess = 2,
        kOnFlagSet = 3,
        kOnActionBegin = 4,
        kOnEngaged = 5,
        kOnBeginOrEngaged = 6,
        kOnActionItem = 7,
        kOnMoved = 8,
        kOnCellCommand = 9,
        kOnHitTaken = 10,
        kOnHitDealt = 11,
        kOnDefeatDealt = 12,
    };

    // Listens to the events of every trigger kind while the action is learned and unlocked in the current
    // slot, and stops listening to them otherwise. Null trigger kinds are a null-reference error.
    void RefreshTriggers();
    PRAVIX_MESSAGE(void, OnEnable) { RefreshTriggers(); }
    // Again at start: a copy made from a prefab is enabled as it is made, before its owner's set-up learns it.
    PRAVIX_MESSAGE(void, Start) { RefreshTriggers(); }
    // The runs still open when the action goes give their raises back. A disabled action's runs go on and
    // give theirs back themselves.
    PRAVIX_MESSAGE(void, OnDestroy);

    PRAVIX_MESSAGE(void, OnUnitStateOn, GameEvtUnitStateOn* record) { StartReaction(SubjectOf(record), record); }
    PRAVIX_MESSAGE(void, OnActionValues, GameEvtActionValues* record) { StartReaction(SubjectOf(record), record); }
    PRAVIX_MESSAGE(void, OnResolveExcess, GameEvtResolveExcess* record) { StartReaction(SubjectOf(record), record); }
    PRAVIX_MESSAGE(void, OnUnitFlagSet, GameEvtUnitFlagSet* record) { StartReaction(SubjectOf(record), record); }
    PRAVIX_MESSAGE(void, OnActionBegin, GameEvtActionBegin* record) { StartReaction(SubjectOf(record), record); }
    PRAVIX_MESSAGE(void, OnUnitEngaged, GameEvtUnitEngaged* record) { StartReaction(SubjectOf(record), record); }
    PRAVIX_MESSAGE(void, OnActionItem, GameEvtActionItem* record);
    PRAVIX_MESSAGE(void, OnUnitMoved, GameEvtUnitMoved* record) { StartReaction(SubjectOf(record), record); }
    PRAVIX_MESSAGE(void, OnCellCommand, GameEvtCellCommand* record) { StartReaction(SubjectOf(record), record); }
    // The one handler with a cooldown: a hit taken starts nothing until the cooldown is over, and a start
    // sets it to its full length.
    PRAVIX_MESSAGE(void, OnResolveTarget, GameEvtResolveTarget* record);
    PRAVIX_MESSAGE(void, OnResolveSource, GameEvtResolveSource* record) { StartReaction(SubjectOf(record), record); }
    PRAVIX_MESSAGE(void, OnResolvePair, GameEvtResolvePair* record) { StartReaction(SubjectOf(record), record); }

    // What every handler does with an event about the subject: nothing when the subject is not the owner;
    // else the owner's pendingReactions raised, the record kept and the action's routine run.
    void StartReaction(GridUnit* subject, pravix::Object* record);
    // The unit an event's record is about.
    template <class Record> static GridUnit* SubjectOf(Record* record) { return pravix::Ref<Record>(record)->Unit; }

    // Without an override the action's routine is the idle one, which ends at once.
    pravix::Routine MakeActionRoutine(StrikeRecord*) override { return MakeIdleRoutine(); }
    static pravix::Routine MakeIdleRoutine();

    // The event keys of a trigger kind, none for a kind that names no event.
    static pravix::List<pravix::Ref<pravix::String>>* EventKeysOf(int32_t kind);

    PRAVIX_FIELD(triggerKinds, pravix::kFieldPublic, pravix::Ref<pravix::Array<int32_t>>);
    // The event that started the routine last.
    pravix::Ref<pravix::Object> linkedObject;

protected:
    // The routine's own release step: lowers the raise of the run it is a step of, once; a later end of that
    // run lowers nothing more.
    void ReleaseReaction();

private:
    pravix::Routine RunReaction(ReactionRun* run, pravix::Routine routine);
    void Release(ReactionRun* run);
    void ReleaseOpenRuns();

    pravix::Ref<pravix::List<pravix::Ref<ReactionRun>>> openRuns;
    // The run whose routine is taking a step now.
    pravix::Ref<ReactionRun> steppingRun;
};
} // namespace Game

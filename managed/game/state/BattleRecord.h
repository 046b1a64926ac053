#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"

namespace Game
{
class ActionPayload;
class ActionResolver;
class ActionScriptBase;
class GridUnit;
class StrikeRecord;
class UnitEffectBase;

// The battle's own account of what its rules did, one log line each, as the rules do it: every action used
// (who, which action, the cell and whom it aimed at, the rolls' outcome), every reaction an event started,
// every hit and heal the resolver applied (with the health left), every party unit's wait command, who
// joined a team strike, and every timed effect put on and taken off. The replays' digests compare these
// lines, so each is plain and exact. Main thread only.
class BattleRecord
{
public:
    BattleRecord() = delete;

    static constexpr pravix::TextConstant<"BattleRecord: "> LinePrefix{};

    // Before the use's script runs, with the target and the outcome of its rolls when it made them; a use
    // without rolls names the cell's occupant as it stands.
    static void ActionUsed(ActionScriptBase* action, StrikeRecord* strike, bool rolled);
    // An event about the action's owner starts the action's routine; the record names the event's class.
    static void ReactionStarted(ActionScriptBase* action, pravix::Object* event);
    // After the resolver applied the payload (whose amount is then what it applied).
    static void Resolved(ActionResolver* target, ActionPayload* payload, int32_t healthBefore);
    // A party unit's wait command: its turn ends with the unit standing ready to join a team strike.
    static void Waited(GridUnit* unit);
    // A team strike that ready units joined, before the finisher (when it plays) and their strikes.
    static void TeamStrikeJoined(ActionScriptBase* action, pravix::List<pravix::Ref<GridUnit>>* supporters,
                                 bool finisher);
    static void EffectOn(UnitEffectBase* effect);
    static void EffectOff(UnitEffectBase* effect);

    // "unit 5 Elm" for a unit, else its object's name; "nothing" for none.
    static pravix::String* NameOf(GridUnit* unit);
    static pravix::String* NameOf(ActionResolver* resolver);
};
} // namespace Game

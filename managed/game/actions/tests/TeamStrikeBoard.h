#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "managed/game/actions/SweepTeamStrikeAction.h"
#include "managed/game/actions/TwinTeamStrikeAction.h"
#include "managed/game/actions/tests/ReactionProbe.h"
#include "managed/game/actions/tests/StrikeFamilyFixture.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/TeamMember.h"

namespace Game
{
// The owner '@' beside the foe X, the party units a to e around X. A unit made a supporter carries a charged
// sweep reaction that its slot-2 item grants (value 0, so it adds its attack roll, 10); the owner's strike has
// value 10 and an item, so alone it deals 10 + 10. The strike animation has 24 frames of 0.1 s.
class TeamStrikes : public StrikeFamily
{
public:
    TeamStrikes() : StrikeFamily({".abc.", ".@X..", ".ed..", "....."})
    {
        for (const char* name : {"Owner", "a", "b", "c", "d", "e"})
            Unit(name)->rateA = 0;
        Info("X")->maxHealth = Info("X")->health = 200;
        hub->partySize = hub->units->Count();
        Member(owner);
    }
    void TestBody() override {}

    static StatBlock* Stats() { return pravix::NewObject<StatBlock>(); }
    static GameItem* Item(StatBlock* stats)
    {
        auto* item = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Item"))->AddComponent<GameItem>();
        item->kind = 1;
        item->baseStats = stats;
        item->rolledStats = Stats();
        return item;
    }
    TeamMember* Member(GridUnit* unit)
    {
        auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Member"));
        auto* member = object->AddComponent<TeamMember>();
        // Past the roster's ids, so its start leaves the equipment given here.
        member->id = 11;
        member->actor = object->AddComponent<ActorDefinition>();
        member->actor->stats = Stats();
        member->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
        member->equipment = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>>();
        unit->member = member;
        return member;
    }
    // The unit stands ready with a charged sweep reaction granted by its slot-2 item.
    SweepTeamStrikeAction* Support(const char* name)
    {
        GridUnit* unit = Unit(name);
        unit->standby = true;
        if (auto* ready = pravix::As<SweepTeamStrikeAction>(ActionScriptBase::FindReactionAction(unit)))
        {
            ready->charge = 1;
            return ready;
        }
        if (unit->actions.Get() == nullptr)
            unit->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
        auto* weapon = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Sweep [reaction]"))
                           ->AddComponent<SweepTeamStrikeAction>();
        weapon->owner = unit;
        weapon->range = 2;
        weapon->charge = 1;
        unit->actions->Add(weapon);
        unit->standby = true;
        TeamMember* member = Member(unit);
        StatBlock* stats = Stats();
        stats->grantedAction = weapon;
        weapon->sourceItem = Item(Stats());
        member->equipment->Add(MemberItem::kActionSlot, Item(stats));
        member->actions->Add(weapon);
        return weapon;
    }
    template <class Strike> Strike* Aim()
    {
        Strike* strike = Use<Strike>(2, 1);
        strike->range = 2;
        strike->alternateValue = 10;
        strike->sourceItem = Item(Stats());
        return strike;
    }
    static int32_t Count(const std::vector<std::string>& lines, const std::string& text)
    {
        int32_t found = 0;
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos)
                found++;
        return found;
    }
    static int32_t FrameOf(const std::vector<std::string>& lines, const std::string& text)
    {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos)
                return std::stoi(line);
        return -1;
    }
    ReactionProbe* Probe(GridUnit* unit)
    {
        auto* probe = unit->GetGameObject()->AddComponent<ReactionProbe>();
        probe->ListenToActions();
        ReactionProbe::Notes().clear();
        return probe;
    }
    std::vector<std::string> Events()
    {
        std::vector<std::string> events;
        for (const ReactionProbe::Note& note : ReactionProbe::Notes())
            events.push_back(note.event);
        return events;
    }
};

// The log of a team strike with four supporters, a reaction to its end and a kill, on the world's seeded
// fixed clock.
inline std::vector<std::string> ReplayTeamStrike()
{
    TeamStrikes board;
    for (const char* name : {"a", "b", "c", "d"})
        board.Support(name);
    board.Info("X")->health = 60;
    ReactionProbe* probe = board.Probe(board.owner);
    probe->reactions = 1;
    std::vector<std::string> lines = board.Transcript(board.Aim<TwinTeamStrikeAction>());
    board.Settle();
    for (const ReactionProbe::Note& note : ReactionProbe::Notes())
        lines.push_back(std::to_string(note.frame) + " " + note.event);
    board.hub->units->RemoveAt(board.hub->units->IndexOf(board.Unit("X")));
    return lines;
}

} // namespace Game

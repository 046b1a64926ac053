#include "managed/game/state/BattleRecord.h"

#include <algorithm>
#include <string>

#include "Platform/Pravix/Cast.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/GameEvent.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionPayload.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
using TessalyEngine::Object;

namespace
{
std::string Text(pravix::String* text)
{
    return text != nullptr ? text->ToUTF8() : std::string();
}

std::string Cell(float x, float y)
{
    return "(" + std::to_string(TessalyEngine::Mathf::RoundToInteger(x)) + ", " +
           std::to_string(TessalyEngine::Mathf::RoundToInteger(y)) + ")";
}

// "Strike (FixedStrikeAction)": the name the content gives the action and the rules it runs.
std::string ActionText(ActionScriptBase* action)
{
    return Text(action->GetName()) + " (" + action->GetClass()->name + ")";
}

void Write(const std::string& line)
{
    TessalyEngine::Debug::WriteInfo(pravix::String::Concat(BattleRecord::LinePrefix(), pravix::Str(line.c_str())));
}
} // namespace

pravix::String* BattleRecord::NameOf(GridUnit* unit)
{
    if (!Object::IsAlive(unit))
        return pravix::Literal<"nothing">();
    if (unit->idText.Get() != nullptr)
        return unit->idText;
    return unit->GetGameObject()->GetName();
}

pravix::String* BattleRecord::NameOf(ActionResolver* resolver)
{
    if (!Object::IsAlive(resolver))
        return pravix::Literal<"nothing">();
    if (GridUnit* unit = resolver->GetComponent<GridUnit>())
        return NameOf(unit);
    return resolver->GetGameObject()->GetName();
}

void BattleRecord::ActionUsed(ActionScriptBase* action, StrikeRecord* strike, bool rolled)
{
    const float x = strike->cell.x;
    const float y = strike->cell.y;
    ActionResolver* target = rolled ? strike->target.Get() : nullptr;
    GridBoard* board = GridBoard::Instance();
    pravix::Ref<GridCell> cell;
    if (!rolled && Object::IsAlive(board) && board->cells.Get() != nullptr &&
        board->cells->TryGetValue(strike->cell, cell))
        target = cell->GetOccupantInfo();
    std::string line = "action: " + Text(NameOf(action->owner)) + " uses " + ActionText(action) + " at " + Cell(x, y) +
                       " on " + Text(NameOf(target));
    if (!rolled)
    {
        Write(line);
        return;
    }
    if (strike->dodged)
        line += ", dodged";
    if (strike->critical)
        line += ", critical";
    if (strike->countered)
        line += ", countered";
    Write(line);
}

void BattleRecord::ReactionStarted(ActionScriptBase* action, pravix::Object* event)
{
    auto* record = pravix::As<GameEvent>(event);
    const std::string cause = record != nullptr ? Text(record->Key) : std::string("an event");
    Write("reaction: " + Text(NameOf(action->owner)) + " answers " + cause + " with " + ActionText(action));
}

void BattleRecord::Resolved(ActionResolver* target, ActionPayload* payload, int32_t healthBefore)
{
    const bool sourced = Object::IsAlive(payload->source);
    const std::string struck = Text(NameOf(target));
    // The amount is what the rules made of the hit (defence, amplifiers), the health what it came to; a heal
    // counts what it gave, which the maximum may cut short of what it asked for.
    const std::string left = target->health == 0 && healthBefore > 0 ? std::string("defeated")
                                                                     : std::to_string(target->health) + " of " +
                                                                           std::to_string(target->maxHealth) + " left";
    const std::string by = sourced ? Text(NameOf(payload->source)) : std::string("no one");
    if (payload->amount < 0)
        Write("heal: " + by + " heals " + struck + " by " + std::to_string(std::max(0, target->health - healthBefore)) +
              ", " + left);
    else
        Write("hit: " + by + " hits " + struck + " for " + std::to_string(payload->amount) + ", " + left);
}

void BattleRecord::Waited(GridUnit* unit)
{
    Write("wait: " + Text(NameOf(unit)) + " waits, standing ready");
}

void BattleRecord::TeamStrikeJoined(ActionScriptBase* action, pravix::List<pravix::Ref<GridUnit>>* supporters,
                                    bool finisher)
{
    std::string line = "team strike: " + Text(NameOf(action->owner)) + "'s " + ActionText(action) + " joined by ";
    for (int32_t i = 0; i < supporters->Count(); i++)
        line += (i > 0 ? ", " : "") + Text(NameOf((*supporters)[i]));
    Write(line + (finisher ? ", the finisher first" : ""));
}

namespace
{
// The unit an effect is on, else the object it sits on.
std::string Bearer(UnitEffectBase* effect)
{
    return Text(Object::IsAlive(effect->unit) ? BattleRecord::NameOf(effect->unit)
                                              : effect->GetGameObject()->GetName());
}
} // namespace

void BattleRecord::EffectOn(UnitEffectBase* effect)
{
    const std::string turns =
        effect->countsDown ? std::to_string(effect->turnsLeft) + " turns" : std::string("until ended");
    Write("effect on: " + std::string(effect->GetClass()->name) + " on " + Bearer(effect) + ", " + turns +
          (effect->isHarmful ? ", harmful" : ""));
}

void BattleRecord::EffectOff(UnitEffectBase* effect)
{
    Write("effect off: " + std::string(effect->GetClass()->name) + " from " + Bearer(effect));
}
} // namespace Game

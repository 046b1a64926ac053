#pragma once
#include <cstdint>

#include "managed/game/services/GameEvent.h"

namespace Game
{
// The unit and the action payload are the battle's own classes; the records only carry them.
class GridUnit;
class ActionPayload;
class ActionResolver;

class GameEvtUnitStateOn : public GameEvent
{
    PRAVIX_OBJECT(GameEvtUnitStateOn, GameEvent)
public:
    explicit GameEvtUnitStateOn(GridUnit* unit) : Unit(unit) { Post<GameEvtUnitStateOn>(UnitStateOnKey()); }

    pravix::Ref<GridUnit> Unit;
};

class GameEvtActionValues : public GameEvent
{
    PRAVIX_OBJECT(GameEvtActionValues, GameEvent)
public:
    GameEvtActionValues(GridUnit* unit, float valueA, float valueB) : Unit(unit), ValueA(valueA), ValueB(valueB)
    {
        Post<GameEvtActionValues>(ActionValuesKey());
    }

    pravix::Ref<GridUnit> Unit;
    PRAVIX_FIELD(ValueA, pravix::kFieldPublic, float);
    PRAVIX_FIELD(ValueB, pravix::kFieldPublic, float);
};

class GameEvtResolveExcess : public GameEvent
{
    PRAVIX_OBJECT(GameEvtResolveExcess, GameEvent)
public:
    GameEvtResolveExcess(GridUnit* unit, int32_t amount) : Unit(unit), Amount(amount)
    {
        Post<GameEvtResolveExcess>(ResolveExcessKey());
    }

    pravix::Ref<GridUnit> Unit;
    PRAVIX_FIELD(Amount, pravix::kFieldPublic, int32_t);
};

class GameEvtUnitFlagSet : public GameEvent
{
    PRAVIX_OBJECT(GameEvtUnitFlagSet, GameEvent)
public:
    explicit GameEvtUnitFlagSet(GridUnit* unit) : Unit(unit) { Post<GameEvtUnitFlagSet>(UnitFlagSetKey()); }

    pravix::Ref<GridUnit> Unit;
};

class GameEvtActionBegin : public GameEvent
{
    PRAVIX_OBJECT(GameEvtActionBegin, GameEvent)
public:
    explicit GameEvtActionBegin(GridUnit* unit) : Unit(unit) { Post<GameEvtActionBegin>(ActionBeginKey()); }

    pravix::Ref<GridUnit> Unit;
};

class GameEvtUnitEngaged : public GameEvent
{
    PRAVIX_OBJECT(GameEvtUnitEngaged, GameEvent)
public:
    explicit GameEvtUnitEngaged(GridUnit* unit) : Unit(unit) { Post<GameEvtUnitEngaged>(UnitEngagedKey()); }

    pravix::Ref<GridUnit> Unit;
};

class GameEvtActionItem : public GameEvent
{
    PRAVIX_OBJECT(GameEvtActionItem, GameEvent)
public:
    explicit GameEvtActionItem(pravix::Object* item) : Item(item) { Post<GameEvtActionItem>(ActionItemKey()); }

    PRAVIX_FIELD(Item, pravix::kFieldPublic, pravix::Ref<pravix::Object>);
};

class GameEvtUnitMoved : public GameEvent
{
    PRAVIX_OBJECT(GameEvtUnitMoved, GameEvent)
public:
    GameEvtUnitMoved(GridUnit* unit, int32_t count) : Unit(unit), Count(count)
    {
        Post<GameEvtUnitMoved>(UnitMovedKey());
    }

    pravix::Ref<GridUnit> Unit;
    PRAVIX_FIELD(Count, pravix::kFieldPublic, int32_t);
};

class GameEvtCellCommand : public GameEvent
{
    PRAVIX_OBJECT(GameEvtCellCommand, GameEvent)
public:
    explicit GameEvtCellCommand(GridUnit* unit) : Unit(unit) { Post<GameEvtCellCommand>(CellCommandKey()); }

    pravix::Ref<GridUnit> Unit;
};

class GameEvtResolveTarget : public GameEvent
{
    PRAVIX_OBJECT(GameEvtResolveTarget, GameEvent)
public:
    GameEvtResolveTarget(GridUnit* unit, int32_t amount, ActionPayload* payload)
        : Unit(unit), Amount(amount), Payload(payload)
    {
        Post<GameEvtResolveTarget>(ResolveTargetKey());
    }

    pravix::Ref<GridUnit> Unit;
    PRAVIX_FIELD(Amount, pravix::kFieldPublic, int32_t);
    pravix::Ref<ActionPayload> Payload;
};

class GameEvtResolveSource : public GameEvent
{
    PRAVIX_OBJECT(GameEvtResolveSource, GameEvent)
public:
    GameEvtResolveSource(GridUnit* unit, int32_t amount, ActionResolver* struck = nullptr)
        : Unit(unit), Amount(amount), Struck(struck)
    {
        Post<GameEvtResolveSource>(ResolveSourceKey());
    }

    pravix::Ref<GridUnit> Unit;
    PRAVIX_FIELD(Amount, pravix::kFieldPublic, int32_t);
    // The resolver that took the damage.
    pravix::Ref<ActionResolver> Struck;
};

class GameEvtResolvePair : public GameEvent
{
    PRAVIX_OBJECT(GameEvtResolvePair, GameEvent)
public:
    GameEvtResolvePair(GridUnit* unit, GridUnit* other) : Unit(unit), Other(other)
    {
        Post<GameEvtResolvePair>(ResolvePairKey());
    }

    pravix::Ref<GridUnit> Unit;
    pravix::Ref<GridUnit> Other;
};

// A heal that a unit gave: the healer and the health restored.
class GameEvtHealed : public GameEvent
{
    PRAVIX_OBJECT(GameEvtHealed, GameEvent)
public:
    GameEvtHealed(GridUnit* unit, int32_t amount) : Unit(unit), Amount(amount) { Post<GameEvtHealed>(HealedKey()); }

    pravix::Ref<GridUnit> Unit;
    PRAVIX_FIELD(Amount, pravix::kFieldPublic, int32_t);
};

} // namespace Game

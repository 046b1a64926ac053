#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// The base of the battle's event records. Constructing a record posts it: it is sent at once to every
// game object listening under its key, as the message EventMethodPrefix + the record's class name after
// its seven-character family prefix ("GameEvtActionBegin" → "OnActionBegin").
class GameEvent : public pravix::Object
{
    PRAVIX_OBJECT(GameEvent, pravix::Object)
public:
    GameEvent() = default;

    static pravix::String* EventMethodPrefix() { return pravix::Literal<"On">(); }

    static pravix::String* UnitStateOnKey() { return pravix::Literal<"UnitStateOn">(); }
    static pravix::String* ActionValuesKey() { return pravix::Literal<"ActionValues">(); }
    static pravix::String* ResolveExcessKey() { return pravix::Literal<"ResolveExcess">(); }
    static pravix::String* UnitFlagSetKey() { return pravix::Literal<"UnitFlagSet">(); }
    static pravix::String* ActionBeginKey() { return pravix::Literal<"ActionBegin">(); }
    static pravix::String* UnitEngagedKey() { return pravix::Literal<"UnitEngaged">(); }
    static pravix::String* ActionItemKey() { return pravix::Literal<"ActionItem">(); }
    static pravix::String* UnitMovedKey() { return pravix::Literal<"UnitMoved">(); }
    static pravix::String* CellCommandKey() { return pravix::Literal<"CellCommand">(); }
    static pravix::String* ResolveTargetKey() { return pravix::Literal<"ResolveTarget">(); }
    static pravix::String* ResolveSourceKey() { return pravix::Literal<"ResolveSource">(); }
    static pravix::String* ResolvePairKey() { return pravix::Literal<"ResolvePair">(); }
    static pravix::String* HealedKey() { return pravix::Literal<"Healed">(); }

    PRAVIX_FIELD(Key, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(MethodName, pravix::kFieldPublic, pravix::Ref<pravix::String>);

protected:
    // Records post from their constructors, before the allocation writes the object's class word, so the
    // record names its own class and writes the word first: listeners check the argument's class. The
    // method name is made once per record class.
    template <class Record> void Post(pravix::String* key)
    {
        static pravix::String* const methodName = MethodNameFor(Record::StaticClass());
        pravix::Class::SetObjectClass(this, Record::StaticClass());
        PostAs(key, methodName);
    }

private:
    static pravix::String* MethodNameFor(pravix::Class* recordClass);
    void PostAs(pravix::String* key, pravix::String* methodName);
};
} // namespace Game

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

    static constexpr pravix::TextConstant<"On"> EventMethodPrefix{};

    static constexpr pravix::TextConstant<"UnitStateOn"> UnitStateOnKey{};
    static constexpr pravix::TextConstant<"ActionValues"> ActionValuesKey{};
    static constexpr pravix::TextConstant<"ResolveExcess"> ResolveExcessKey{};
    static constexpr pravix::TextConstant<"UnitFlagSet"> UnitFlagSetKey{};
    static constexpr pravix::TextConstant<"ActionBegin"> ActionBeginKey{};
    static constexpr pravix::TextConstant<"UnitEngaged"> UnitEngagedKey{};
    static constexpr pravix::TextConstant<"ActionItem"> ActionItemKey{};
    static constexpr pravix::TextConstant<"UnitMoved"> UnitMovedKey{};
    static constexpr pravix::TextConstant<"CellCommand"> CellCommandKey{};
    static constexpr pravix::TextConstant<"ResolveTarget"> ResolveTargetKey{};
    static constexpr pravix::TextConstant<"ResolveSource"> ResolveSourceKey{};
    static constexpr pravix::TextConstant<"ResolvePair"> ResolvePairKey{};
    static constexpr pravix::TextConstant<"Healed"> HealedKey{};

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

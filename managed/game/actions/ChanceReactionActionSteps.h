#pragma once
#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/game/actions/ActionSteps.h"

namespace Game
{
namespace ChanceReactionActionSteps
{
// Both ends of the roll can come up; the chance itself still reacts.
bool Lucky(float chance);

template <class Event> Event* Expected(pravix::Object* record)
{
    auto* event = pravix::As<Event>(record);
    if (event == nullptr)
        pravix::Throw(pravix::NewObject<pravix::InvalidCastException>());
    return event;
}
} // namespace ChanceReactionActionSteps
} // namespace Game

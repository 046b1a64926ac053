#pragma once
#include <cstdint>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// Small generic helpers the game's own code shares.
class GameGenerics
{
public:
    // The last element, removed; an empty list raises the list's index error and stays as it was.
    template <class T> static T PopLast(pravix::Ref<pravix::List<T>> list)
    {
        T value = (*list)[list->Count() - 1];
        list->RemoveAt(list->Count() - 1);
        return value;
    }

    template <class T> static T* RequireNotNull(T* value)
    {
        if (value == nullptr)
            pravix::Throw(pravix::NewObject<pravix::ArgumentNullException>());
        return value;
    }

    template <class T> static T* RequireNotNullNamed(T* value, pravix::String* parameterName)
    {
        if (value == nullptr)
            pravix::Throw(pravix::NewObject<pravix::ArgumentNullException>(parameterName));
        return value;
    }

    // The scripted actions' shorthand for the target's effect operation with its flag fixed.
    template <class T, class Target> static auto ForwardCallFalse(Target* target, int32_t first, int32_t second)
    {
        return pravix::Ref<Target>(target)->template AddEffect<T>(first, second, false);
    }
    template <class T, class Target> static auto ForwardCallTrue(Target* target, int32_t first, int32_t second)
    {
        return pravix::Ref<Target>(target)->template AddEffect<T>(first, second, true);
    }
};
} // namespace Game

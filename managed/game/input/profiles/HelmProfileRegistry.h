#pragma once
#include <string>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/String.h"
#include "Platform/Pravix/SystemType.h"
#include "managed/game/input/HelmProfile.h"

namespace Game
{
// The profile classes that may be created by name. Names come from scene data and bundles, so only the
// classes registered here are ever constructed; the built-in profiles and the game's own are registered
// from the start. Main thread.
class HelmProfileRegistry
{
public:
    using Creator = HelmProfile* (*)();

    // Under the class's qualified name ("Game.Name"); a second registration of a name replaces the first.
    static void Register(const std::string& qualifiedName, Creator creator);
    template <class T> static void Register()
    {
        Register(pravix::Ref<pravix::String>(
                     static_cast<pravix::RuntimeType*>(T::StaticClass()->SystemType())->GetFullName())
                     ->ToUTF8(),
                 [] { return static_cast<HelmProfile*>(pravix::NewObject<T>()); });
    }

    // A new profile of the class named, looked up qualified with the game's namespace first and then as
    // given; null for a name no registered class has.
    static HelmProfile* Create(pravix::String* className);
};
} // namespace Game

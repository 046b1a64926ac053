#include "managed/game/input/profiles/HelmProfileRegistry.h"

#include <utility>
#include <vector>

#include "managed/game/input/profiles/GameKeyboardProfile.h"
#include "managed/game/input/profiles/HelmBuiltInProfile.h"

namespace Game
{
namespace
{
using Entries = std::vector<std::pair<std::string, HelmProfileRegistry::Creator>>;

Entries& Storage()
{
    static Entries s_Entries;
    return s_Entries;
}

void Add(const std::string& qualifiedName, HelmProfileRegistry::Creator creator)
{
    for (auto& [registered, existing] : Storage())
        if (registered == qualifiedName)
        {
            existing = creator;
            return;
        }
    Storage().emplace_back(qualifiedName, creator);
}

template <class T> void AddClass()
{
    Add(pravix::Ref<pravix::String>(static_cast<pravix::RuntimeType*>(T::StaticClass()->SystemType())->GetFullName())
            ->ToUTF8(),
        [] { return static_cast<HelmProfile*>(pravix::NewObject<T>()); });
}

template <int32_t... Positions> void AddBuiltIn(std::integer_sequence<int32_t, Positions...>)
{
    (AddClass<HelmGamepadProfile<Positions>>(), ...);
}

// The library's own classes come first, so a later registration of one of their names replaces them.
Entries& Registered()
{
    static const bool s_Filled = []
    {
        AddBuiltIn(std::make_integer_sequence<int32_t, kHelmBuiltInProfileCount>());
        AddClass<GameKeyboardProfile>();
        return true;
    }();
    (void)s_Filled;
    return Storage();
}

HelmProfileRegistry::Creator Find(const Entries& entries, const std::string& name)
{
    for (const auto& [registered, creator] : entries)
        if (registered == name)
            return creator;
    return nullptr;
}
} // namespace

void HelmProfileRegistry::Register(const std::string& qualifiedName, Creator creator)
{
    Registered();
    Add(qualifiedName, creator);
}

HelmProfile* HelmProfileRegistry::Create(pravix::String* className)
{
    if (className == nullptr)
        return nullptr;
    const std::string name = pravix::Ref<pravix::String>(className)->ToUTF8();
    const Entries& entries = Registered();
    Creator creator = Find(entries, "Game." + name);
    if (creator == nullptr)
        creator = Find(entries, name);
    return creator != nullptr ? creator() : nullptr;
}
} // namespace Game

// Reads mutated text as saved bindings into a set of three actions. Nothing may throw (a text that cannot
// be read is logged and the standard bindings return), and what the set exports must import into a set of
// the same actions that exports the same text.
#include <cstdlib>
#include <string>

#include "fuzz/FuzzGameWorld.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/input/actions/HelmAction.h"
#include "managed/game/input/actions/HelmActionSet.h"

namespace
{
Game::HelmActionSet* ThreeActions()
{
    auto* set = pravix::NewObject<Game::HelmActionSet>();
    set->AddNamedAction(pravix::Str("Jump"))->AddStandardBinding(15);
    set->AddNamedAction(pravix::Str("Fire"))
        ->AddStandardBinding(Game::HelmKeyChord::FromKeys({Game::HelmKeyId::Space}));
    set->AddNamedAction(pravix::Str("Look"))->AddStandardMouseBinding(4);
    return set;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzgame::StartWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Game::HelmActionSet* set = ThreeActions();
    set->ImportBindings(fuzzgame::Text(data, size));
    pravix::String* exported = set->ExportBindings();
    Game::HelmActionSet* again = ThreeActions();
    again->ImportBindings(exported);
    const bool same = again->ExportBindings()->ToUTF8() == exported->ToUTF8();
    set->Detach();
    again->Detach();
    if (!same)
        std::abort();
    return 0;
}

#pragma once

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// The pool of filler texts that a random line is drawn from: 1,014 entries in a fixed order, some of them
// repeated so that they come up more often.
class RandomTextTable
{
public:
    RandomTextTable() = delete;

    using TextList = pravix::List<pravix::Ref<pravix::String>>;

    static TextList* Entries();
    // One entry, uniformly drawn with the engine's random generator.
    static pravix::String* Pick();
    // The entry kept in the game's data store under KeptKeyPrefix + suffix, drawn and stored the first
    // time. It draws on every call, so later draws see the same sequence whether the key was stored or not.
    static pravix::String* PickKept(pravix::String* suffix);

    static constexpr pravix::TextConstant<"keptText_"> KeptKeyPrefix{};

private:
    static inline pravix::Ref<TextList> s_Entries;
};
} // namespace Game

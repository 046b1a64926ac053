#pragma once

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// The pool of filler texts that a random line is drawn from.
class RandomTextTable
{
public:
    RandomTextTable() = delete;

    using TextList = pravix::List<pravix::Ref<pravix::String>>;

    static TextList* Entries();
    // One entry, uniformly drawn with the engine's random generator.
    static pravix::String* Pick();

private:
    static inline pravix::Ref<TextList> s_Entries;
};
} // namespace Game

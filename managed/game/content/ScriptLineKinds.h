#pragma once
#include <cstdint>
#include <functional>

#include "Platform/Pravix/String.h"

namespace Game
{
class ScriptLine;

// What a script line does beyond its speech, by the name of its kind. The kinds are tried in a fixed order
// and the first that matches the name (equal to it, or for a few kinds containing a fragment of it) fills
// the line's command fields from the kind's cell. Each kind is named after the command it switches on.
class ScriptLineKinds
{
public:
    ScriptLineKinds() = delete;

    // Reads the kind's cell; only kinds that carry data call it.
    using CellReader = std::function<pravix::String*()>;

    // Applies the first matching kind; false, with the line untouched, when no kind matches (a plain line).
    // A cell that does not parse, a list shorter than the kind reads and an unknown preset raise the
    // errors that stop a script's load.
    static bool Apply(ScriptLine* line, pravix::String* kindName, const CellReader& readCell);

    // The kinds in the order they are tried.
    static int32_t Count();
    static const char* NameAt(int32_t index);
};
} // namespace Game

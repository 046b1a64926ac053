#pragma once
#include <cstdint>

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

    // Reads the kind's cell; only kinds that carry data call it. It refers to the caller's callable, which
    // lives to the end of the call it is passed to, and owns nothing.
    class CellReader
    {
    public:
        template <class Read>
        CellReader(const Read& read)
            : m_Read(&read), m_Call([](const void* r) -> pravix::String* { return (*static_cast<const Read*>(r))(); })
        {
        }
        pravix::String* operator()() const { return m_Call(m_Read); }

    private:
        const void* m_Read;
        pravix::String* (*m_Call)(const void*);
    };

    // Applies the first matching kind; false, with the line untouched, when no kind matches (a plain line).
    // A cell that does not parse, a list shorter than the kind reads and an unknown preset raise the
    // errors that stop a script's load.
    static bool Apply(ScriptLine* line, pravix::String* kindName, const CellReader& readCell);

    // The kinds in the order they are tried.
    static int32_t Count();
    static const char* NameAt(int32_t index);
};
} // namespace Game

// Parses scripted input files (the player's --input) from outside. A file that parses must keep its
// promises: frames never decrease, and each frame's events are the file's events of that frame, in
// file order. A file that does not parse must leave the events of the last good one. Input: the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/iOS/Input/ScriptedInput.h"
#include "fuzz/FuzzLog.h"

namespace scriptedinputfuzz
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

ios::ScriptedInput* s_Input = nullptr;
} // namespace scriptedinputfuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzlog::DropEngineLog();
    scriptedinputfuzz::s_Input = new ios::ScriptedInput();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace scriptedinputfuzz;
    ios::ScriptedInput& input = *s_Input;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t before = input.Events().size();
    std::string error;
    if (!input.Parse(text, error))
    {
        Check(!error.empty() && input.Events().size() == before);
        return 0;
    }
    const std::vector<ios::ScriptedEvent>& events = input.Events();
    uint64_t previous = 0;
    for (size_t i = 0; i < events.size();)
    {
        const uint64_t frame = events[i].frame;
        Check(frame >= previous);
        previous = frame;
        const std::vector<const ios::ScriptedEvent*> batch = input.EventsForFrame(frame);
        for (const ios::ScriptedEvent* event : batch)
        {
            Check(i < events.size() && event == &events[i]);
            i++;
        }
        Check(!batch.empty());
    }
    Check(input.LastFrame() == previous);
    return 0;
}

// Parses header text from outside as the platform connection delivers it, then formats the fields
// and parses that again: the second parse must give the same fields, so no line the parser accepts
// is cut, merged or split on its way to scripts. Input: the header text (cut at its first zero byte).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/WebRequest/HeaderHelper.h"
#include "fuzz/FuzzLog.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetCurrentThreadAsMain();
    InitializeMemory();
    fuzzlog::DropEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    HeaderHelper first;
    first.ParseHeaderText(text.c_str());
    const EngineString formatted = first.GetHeaderText();
    HeaderHelper second;
    second.ParseHeaderText(formatted.c_str());
    if (second.GetFields() != first.GetFields())
        std::abort();
    for (const auto& [name, value] : first.GetFields())
    {
        const EngineString* found = first.FindHeader(name.c_str());
        if (found == nullptr || *found != value)
            std::abort();
    }
    return 0;
}

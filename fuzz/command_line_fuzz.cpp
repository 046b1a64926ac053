// Reads command lines from outside as the player does: the shell's options first, then the rest as
// the engine's command line, with every option the engine asks for looked up. Input: the arguments
// after the program path, separated by zero bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Tessaly/ShellOptions.h"
#include "Runtime/Core/Services/CommandLineService.h"
#include "Runtime/Player/CommandLine.h"
#include "fuzz/FuzzLog.h"

namespace commandlinefuzz
{
// Every option name the engine and the shell look up.
const char* const kEngineOptions[] = {"automated",        "batchmode",        "debugallocator", "force-clamped",
                                      "force-gfx-direct", "force-gfx-jobs",   "force-gfx-mt",   "force-gfx-st",
                                      "no-extensions",    "stackTraceLogType"};

void Check(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace commandlinefuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzlog::DropEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace commandlinefuzz;
    // Each argument its own allocation, so that a read past one's end is seen.
    std::vector<std::unique_ptr<char[]>> storage;
    std::vector<char*> argv;
    static char s_Program[] = "tessaly-player";
    argv.push_back(s_Program);
    size_t start = 0;
    while (start <= size)
    {
        size_t end = start;
        while (end < size && data[end] != 0)
            end++;
        std::unique_ptr<char[]> argument(new char[end - start + 1]);
        std::copy(data + start, data + end, argument.get());
        argument[end - start] = '\0';
        argv.push_back(argument.get());
        storage.push_back(std::move(argument));
        start = end + 1;
    }
    const int argc = int(argv.size());
    argv.push_back(nullptr);

    ShellOptions options;
    std::string error;
    if (!ParseShellOptions(argc, argv.data(), options, error))
    {
        Check(!error.empty());
        return 0;
    }
    // The engine's arguments end with a null, as main()'s do.
    Check(options.engineArguments.size() >= 2 && options.engineArguments.size() <= size_t(argc) + 1 &&
          options.engineArguments.back() == nullptr);
    ParseCommandLine(int(options.engineArguments.size() - 1), options.engineArguments.data());
    for (const char* name : kEngineOptions)
    {
        const bool has = CommandLineHasOption(name);
        const EngineString first = CommandLineFirstOptionValue(name);
        const std::vector<EngineString> values = CommandLineOptionValues(name);
        Check(has || (first.empty() && values.empty()));
        Check(values.empty() ? first.empty() : first == values.front());
    }
    Check(IsBatchMode() == CommandLineHasOption("batchmode"));
    IsInteractiveSession();
    // The engine keeps the vector, not a copy: it must not outlive this input's arguments.
    ParseCommandLine(0, nullptr);
    return 0;
}

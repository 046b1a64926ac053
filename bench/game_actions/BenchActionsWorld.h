#pragma once
#include <memory>

#include "Runtime/Core/Services/CommandLineService.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "managed/game/core/tests/support/GameTestWorld.h"

namespace actionsbench
{
// The player's command line of a benchmark run: no options.
class NoOptions : public CommandLineService
{
public:
    bool HasOption(const char*) const override { return false; }
    EngineString FirstOptionValue(const char*) const override { return EngineString(); }
};

// What a test binary's start does once before its first game test world.
inline void PrepareProcess()
{
    static const bool prepared = []
    {
        static NoOptions options;
        SetCommandLineService(&options);
        InitCleanupRegistry::Global().ExecuteInitializations();
        if (FileSystemRootInstance() == nullptr)
            CreateFileSystemRoot();
        return true;
    }();
    (void)prepared;
}

// The game test world on the actions' fixture bundle, for one benchmark's run.
inline std::unique_ptr<GameTestWorld> StartWorld()
{
    PrepareProcess();
    return std::make_unique<GameTestWorld>();
}
} // namespace actionsbench

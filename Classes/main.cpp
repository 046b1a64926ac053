// Process entry of the Linux shell: splits the shell's own options from the engine's command line and
// drives the engine's entry points in the order the iOS application would.
#include <cstdio>
#include <string>

#include "Classes/ShellOptions.h"
#include "Classes/StartupReport.h"
#include "Platform/iOS/Bundle.h"
#include "Platform/iOS/DisplayLink.h"
#include "Runtime/Player/EngineInitRuntime.h"

int main(int argc, char** argv)
{
    ShellOptions options;
    std::string error;
    if (!ParseShellOptions(argc, argv, options, error))
    {
        std::fprintf(stderr, "tessaly-player: %s\n%s\n", error.c_str(), kShellUsage);
        return 2;
    }

    // The platform layer keeps the bundle path from its first use on, so it is set before the engine starts.
    if (!options.bundlePath.empty())
        ios::Bundle::SetMainBundlePath(options.bundlePath);
    if (options.fixedDeltaTime > 0)
        ios::DisplayClock::SetFixedTickSeconds(options.fixedDeltaTime);

    EngineInitRuntime(static_cast<int>(options.engineArguments.size()) - 1, options.engineArguments.data());
    ReportRuntimeCoreStartup();

    // Scene loading and the player loop are not built yet: start-up ends after the runtime core.
    ReportStartupStoppedAfterRuntimeCore();
    CleanupRuntimeCore();
    return 0;
}

#include "Classes/Tessaly/ShellMain.h"

#include <csignal>
#include <cstdio>
#include <string>

#include "Classes/Input/ScriptedKeyPresses.h"
#include "Classes/Tessaly/ShellFrameDriver.h"
#include "Classes/Tessaly/ShellOptions.h"
#include "Classes/Tessaly/ShellStartup.h"
#include "Classes/Tessaly/ShellState.h"
#include "Classes/Tessaly/TessalyAppController.h"
#include "Platform/Pravix/Collections.h"
#include "Platform/Pravix/Guid.h"
#include "Platform/iOS/Application.h"
#include "Platform/iOS/Bundle.h"
#include "Platform/iOS/DisplayLink.h"
#include "Platform/iOS/Input/ScriptedInput.h"
#include "Platform/iOS/SystemClock.h"
#include "Platform/iOS/SystemLog.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Random.h"
#include "Runtime/DeviceInfo/DeviceInfo.h"
#include "Runtime/Player/EngineInitRuntime.h"
#include "Runtime/Time/TimeManager.h"

namespace shellmaindetail
{
constexpr uint32_t kFixedClockRandomSeed = 20261228;

// The wall clock of a fixed-clock run: 2026-01-01 00:00:00 universal time plus the display's virtual
// time, so that the dates a replayed run writes (a save file's) are the same in every run.
int64_t FixedWallClockTicks()
{
    constexpr int64_t kStartTicks = 639028224000000000; // 2026-01-01 in ticks of 100 ns from 0001-01-01
    return kStartTicks + static_cast<int64_t>(ios::DisplayClock::Now() * pravix::DateTime::kTicksPerSecond);
}

// The platform's date is the same wall clock. Its uptime is the display's virtual time plus the run's seed
// in milliseconds: the player session's id comes from the uptime, and so from the seed as the run's other
// identifiers do.
uint64_t FixedDateMilliseconds()
{
    constexpr int64_t kUnixEpochTicks = 621355968000000000; // 1970-01-01 in the same ticks
    return static_cast<uint64_t>((FixedWallClockTicks() - kUnixEpochTicks) /
                                 (pravix::DateTime::kTicksPerSecond / 1000));
}

uint64_t FixedUptimeNanoseconds()
{
    return uint64_t{kFixedClockRandomSeed} * 1000000u + static_cast<uint64_t>(ios::DisplayClock::Now() * 1e9);
}

// Once the time manager is loaded with the global game managers.
void FollowFixedDisplayClock()
{
    if (TimeManager* time = GetTimeManager())
        time->SetRealTimeClock(&ios::DisplayClock::Now);
}
} // namespace shellmaindetail

int RunShellMain(int argc, char** argv)
{
    ShellOptions options;
    std::string error;
    if (!ParseShellOptions(argc, argv, options, error))
    {
        std::fprintf(stderr, "tessaly-player: %s\n%s\n", error.c_str(), kShellUsage);
        return 2;
    }
    if (options.helpRequested)
    {
        std::printf("%s\n", kShellUsage);
        return 0;
    }

    const std::string bundlePath =
        options.bundlePath.empty() ? DefaultBundlePathForExecutable(RunningExecutablePath()) : options.bundlePath;
    if (!IsBundleFolder(bundlePath))
    {
        std::fprintf(stderr, "tessaly-player: no bundle at %s (a bundle is a folder that holds \"Data\")\n",
                     bundlePath.c_str());
        return 2;
    }

    InitShellOnce();
    // The platform layer keeps the bundle path from its first use on, so it is set before the engine starts.
    ios::Bundle::SetMainBundlePath(bundlePath);
    if (options.fixedDeltaTime > 0)
    {
        ios::DisplayClock::SetFixedTickSeconds(options.fixedDeltaTime);
        // Game time then follows the display's virtual steps, so that a run repeats frame for frame; the
        // scripts' random numbers and identifiers start from one seed, and the wall clocks (the scripts'
        // and the platform's services') from one date, for the same reason.
        EngineCallbacks::Get().initializedEngineGraphics.Register(&shellmaindetail::FollowFixedDisplayClock);
        GetGlobalRand().SetSeed(shellmaindetail::kFixedClockRandomSeed);
        pravix::DateTime::SetClockSource(&shellmaindetail::FixedWallClockTicks);
        pravix::Guid::UseRepeatableSource(shellmaindetail::kFixedClockRandomSeed);
        ios::SystemClock::SetSources(&shellmaindetail::FixedDateMilliseconds, &shellmaindetail::FixedUptimeNanoseconds);
    }
    if (!options.inputPath.empty() && !ios::LoadScriptedInput(options.inputPath.c_str()))
        return 2;
    std::string keyError;
    if (!CheckScriptedKeyNames(ios::ScriptedInput::Main(), keyError))
    {
        std::fprintf(stderr, "%s: %s\n", options.inputPath.c_str(), keyError.c_str());
        return 2;
    }
    if (!options.audioOutPath.empty())
        AudioManager::SetEngineOutputFile(options.audioOutPath.c_str());
    SetShellRunLimit(options.frames, options.screenshotPath);
    SetShellScreenshotFolder(options.screenshotFolder);
    SetShellDrawnFrames(options.drawEvery);
    RouteScriptedLifecycleEvents();
    RouteScriptedKeyPresses(ios::ScriptedInput::Main());

    const int engineArgc = static_cast<int>(options.engineArguments.size()) - 1;
    char** engineArgv = options.engineArguments.data();
    EngineInitRuntime(engineArgc, engineArgv);
    // Addresses change from run to run and say nothing to the reader: the line names no pointer.
    ios::Log("-> registered pravix modules\n");
    ApplyShellStartupOptions();
    std::signal(SIGPIPE, SIG_IGN);

    RegisterTessalyAppControllerClass();
    ios::ApplicationMain(engineArgc, engineArgv, "TessalyAppController");
    // A quit exits on its own road; the system's termination returns here.
    PrintToConsole("-> %llu frames ran\n", static_cast<unsigned long long>(ShellFramesRun()));
    return ShellExitStatus();
}

#include "Classes/Tessaly/tests/ReplayRuns.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "Classes/Tessaly/tests/PlayerBattleReplay.h"
#include "Classes/Tessaly/tests/PlayerLaunch.h"

namespace
{
// The folder that ctest's entries keep their runs in, or none outside them.
const char* SharedRuns()
{
    const char* shared = std::getenv("TESSALY_REPLAY_RUNS");
    return shared != nullptr && *shared != '\0' ? shared : nullptr;
}

// Whether the entry waits for the replay's entry (TESSALY_REPLAY_KEPT lists them, comma-separated): only then is
// the run kept in the shared folder this run's own and not one an earlier run of ctest left.
bool SharedRunIsThisOnes(const std::string& name)
{
    const char* listed = std::getenv("TESSALY_REPLAY_KEPT");
    std::istringstream names(listed != nullptr ? listed : "");
    for (std::string each; std::getline(names, each, ',');)
        if (each == name)
            return true;
    return false;
}

std::filesystem::path OwnRuns()
{
    static const TemporaryFolder own;
    return own.Path();
}

std::filesystem::path WrittenRun(const std::string& name)
{
    return (SharedRuns() != nullptr ? std::filesystem::path(SharedRuns()) : OwnRuns()) / name;
}

std::filesystem::path ReadRun(const std::string& name)
{
    return (SharedRuns() != nullptr && SharedRunIsThisOnes(name) ? std::filesystem::path(SharedRuns()) : OwnRuns()) /
           name;
}

void Keep(const std::filesystem::path& kept, const TemporaryFolder& state, const PlayerRun& run)
{
    // Written beside and renamed into place, so that no run reads a half-copied one. Of two processes that keep
    // the same run at once, one's copy stays.
    const std::filesystem::path partial = kept.string() + ".partial-" + std::to_string(getpid());
    std::filesystem::remove_all(partial);
    std::filesystem::create_directories(partial / "state");
    std::filesystem::copy(state.Path(), partial / "state", std::filesystem::copy_options::recursive);
    std::ofstream(partial / "output.txt", std::ios::binary) << run.output;
    std::ofstream(partial / "errors.txt", std::ios::binary) << run.errors;
    std::filesystem::remove_all(kept);
    std::error_code taken;
    std::filesystem::rename(partial, kept, taken);
    if (taken)
        std::filesystem::remove_all(partial);
}
} // namespace

std::string ReplayPlayedBefore(const std::string& name)
{
    const std::string first = ReadWholeFile(CommittedReplay(name)).substr(0, 200);
    const std::string mark = "# after ";
    const size_t end = first.find(".txt");
    if (first.rfind(mark, 0) != 0 || end == std::string::npos)
        return "";
    return first.substr(mark.size(), end - mark.size());
}

void ForgetReplayRun(const std::string& name)
{
    std::filesystem::remove_all(WrittenRun(name));
}

void KeepReplayRun(const std::string& name, const TemporaryFolder& state, const PlayerRun& run)
{
    Keep(WrittenRun(name), state, run);
}

testing::AssertionResult StartAfterReplay(const std::string& name, const std::string& bundle,
                                          const TemporaryFolder& state, PlayerRun* run)
{
    const std::filesystem::path kept = ReadRun(name);
    if (!std::filesystem::exists(kept))
    {
        const int frames = CommittedReplayFrames(name);
        if (frames == 0)
            return testing::AssertionFailure() << name << ".txt is no committed replay of the digest test's table";
        const TemporaryFolder earlier;
        const std::string before = ReplayPlayedBefore(name);
        if (!before.empty())
        {
            const testing::AssertionResult started = StartAfterReplay(before, bundle, earlier);
            if (!started)
                return started;
        }
        const PlayerRun played =
            PlayReplay(bundle, earlier, CommittedReplay(name), frames, {"--draw-frames", kReplayDrawnFrames});
        if (played.exitCode != 0)
            return testing::AssertionFailure() << name << ".txt exited with " << played.exitCode << "\n"
                                               << played.output << played.errors;
        Keep(OwnRuns() / name, earlier, played);
    }
    const std::filesystem::path found = std::filesystem::exists(kept) ? kept : OwnRuns() / name;
    std::filesystem::copy(found / "state", state.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    if (run != nullptr)
        *run = {ReadWholeFile((found / "output.txt").string()), ReadWholeFile((found / "errors.txt").string()), 0};
    return testing::AssertionSuccess();
}

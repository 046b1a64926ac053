#include "Classes/Tessaly/tests/PlayerProcess.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Classes/Tessaly/ShellOptions.h"
#include "Runtime/Core/Utilities/Sanitizers.h"

namespace playerprocessdetail
{
// A player that neither exits nor prints for this long is stuck. A sanitized debug player draws its
// frames several times slower, so it gets a longer window (under the thread sanitizer a drawn run of
// 360 turns on the Metal device, which prints only at its end, takes about half a minute).
#if defined(TESSALY_THREAD_SANITIZER) || defined(TESSALY_SANITIZER_HEAP)
constexpr int kQuietTimeoutMilliseconds = 240000;
#else
constexpr int kQuietTimeoutMilliseconds = 60000;
#endif

std::string TestBinaryFolder()
{
    const std::string self = RunningExecutablePath();
    return self.substr(0, self.rfind('/'));
}
} // namespace playerprocessdetail

std::string BuiltPlayerPath()
{
    return playerprocessdetail::TestBinaryFolder() + "/tessaly-player";
}

std::string BuiltBundlePath()
{
    return DefaultBundlePathForExecutable(BuiltPlayerPath());
}

std::string BuiltFrameProbePath()
{
    return playerprocessdetail::TestBinaryFolder() + "/tessaly-frame-probe";
}

std::string BuiltDrawProbePath()
{
    return playerprocessdetail::TestBinaryFolder() + "/tessaly-draw-probe";
}

PlayerRun RunPlayer(const std::vector<std::string>& arguments, const std::string& stateFolder,
                    const std::string& workingFolder)
{
    return RunPlayerProgram(BuiltPlayerPath(), arguments, stateFolder, workingFolder);
}

PlayerRun RunPlayerProgram(const std::string& player, const std::vector<std::string>& arguments,
                           const std::string& stateFolder, const std::string& workingFolder)
{
    PlayerRun run;
    int outPipe[2];
    int errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0)
        return run;

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(player.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0)
    {
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        close(outPipe[0]);
        close(errPipe[0]);
        close(outPipe[1]);
        close(errPipe[1]);
        // The player's preferences and folders stay inside the test's own folder.
        setenv("XDG_CONFIG_HOME", (stateFolder + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (stateFolder + "/data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (stateFolder + "/cache").c_str(), 1);
        setenv("XDG_STATE_HOME", (stateFolder + "/state").c_str(), 1);
        if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0)
            _exit(127);
        execv(player.c_str(), argv.data());
        _exit(127);
    }
    close(outPipe[1]);
    close(errPipe[1]);

    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.output, &run.errors};
    int open = 2;
    bool timedOut = false;
    while (open > 0)
    {
        const int ready = poll(fds, 2, playerprocessdetail::kQuietTimeoutMilliseconds);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
        {
            timedOut = true;
            break;
        }
        for (int i = 0; i < 2; i++)
        {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t count = read(fds[i].fd, buffer, sizeof(buffer));
            if (count > 0)
            {
                sinks[i]->append(buffer, static_cast<size_t>(count));
                continue;
            }
            close(fds[i].fd);
            fds[i].fd = -1;
            open--;
        }
    }
    if (timedOut && child > 0)
        kill(child, SIGKILL);
    for (pollfd& fd : fds)
    {
        if (fd.fd >= 0)
            close(fd.fd);
    }

    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && !timedOut)
        run.exitCode = WEXITSTATUS(status);
    return run;
}

std::string SystemLogPathUnder(const std::string& stateFolder)
{
    return stateFolder + "/state/tessaly/system.log";
}

bool AppearsInOrder(const std::string& output, const std::vector<std::string>& texts, std::string& missing)
{
    size_t from = 0;
    for (const std::string& text : texts)
    {
        const size_t at = output.find(text, from);
        if (at == std::string::npos)
        {
            missing = text;
            return false;
        }
        from = at + text.size();
    }
    return true;
}

TemporaryFolder::TemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tessaly-shell-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr)
        m_Path = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    if (m_Path.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
}

std::string TemporaryFolder::Write(const std::string& name, const std::string& contents) const
{
    const std::filesystem::path path = std::filesystem::path(m_Path) / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
    return path.string();
}

std::string BuildBundleFromContent(const TemporaryFolder& folder, const BundleEdit& edit, std::string& error)
{
    const std::string tool =
        BuiltPlayerPath().substr(0, BuiltPlayerPath().rfind("/Classes/")) + "/tools/tessaly-content";
    return BuildBundleFromContent(TESSALY_CONTENT_DIR, tool, folder.Path(), edit, error);
}

std::pair<std::string, std::string> PlaySceneAlone(const std::string& scene)
{
    return {R"("scenes": ["Assets/Scenes/Main.tessaly", "Assets/Scenes/Extra.tessaly"])",
            R"("scenes": [")" + scene + R"("])"};
}

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        count++;
    return count;
}

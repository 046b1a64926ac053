#include "Platform/iOS/tests/support/TestFolders.h"

#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <ftw.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
const char* const kRootVariable = "TESSALY_TEST_FOLDER_ROOT";
std::string s_Root;
pid_t s_CreatorPid = 0;

int RemoveEntry(const char* path, const struct stat*, int, FTW*)
{
    return remove(path);
}

void RemoveRoot()
{
    if (getpid() == s_CreatorPid && !s_Root.empty())
        nftw(s_Root.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

const bool s_Isolated = []
{
    if (const char* inherited = std::getenv(kRootVariable))
    {
        s_Root = inherited;
        return true;
    }
    char pattern[] = "/tmp/tessaly-player-tests-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        std::abort();
    s_Root = pattern;
    s_CreatorPid = getpid();
    setenv(kRootVariable, s_Root.c_str(), 1);
    setenv("XDG_DATA_HOME", (s_Root + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (s_Root + "/cache").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (s_Root + "/config").c_str(), 1);
    setenv("XDG_STATE_HOME", (s_Root + "/state").c_str(), 1);
    std::atexit(RemoveRoot);
    return true;
}();

std::string SelfPath()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}
} // namespace

const std::string& TestFolderRoot()
{
    return s_Root;
}

std::string MakeTestFolder(const std::string& name)
{
    static int counter = 0;
    const std::string folder = s_Root + "/" + name + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    mkdir(folder.c_str(), 0700);
    return folder;
}

int StartTestInChildProcess(const std::string& testName, const std::vector<std::string>& extraEnvironment, bool quiet)
{
    const std::string self = SelfPath();
    const std::string filter = "--gtest_filter=" + testName;
    const char* const arguments[] = {self.c_str(), filter.c_str(), "--gtest_also_run_disabled_tests", nullptr};

    // getenv answers the first entry of a name, so the extra entries go before the inherited ones.
    std::vector<std::string> environment = extraEnvironment;
    for (char** entry = environ; *entry != nullptr; entry++)
        environment.emplace_back(*entry);
    std::vector<char*> environmentPointers;
    for (std::string& entry : environment)
        environmentPointers.push_back(entry.data());
    environmentPointers.push_back(nullptr);

    pid_t pid = -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet)
    {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    const int result = posix_spawn(&pid, self.c_str(), &actions, nullptr, const_cast<char* const*>(arguments),
                                   environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    return result == 0 ? pid : -1;
}

int RunTestInChildProcess(const std::string& testName, const std::vector<std::string>& extraEnvironment, bool quiet)
{
    const pid_t pid = StartTestInChildProcess(testName, extraEnvironment, quiet);
    if (pid <= 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

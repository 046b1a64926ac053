#include "Classes/Tessaly/ShellOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

const char* const kShellUsage =
    "usage: tessaly-player [--bundle DIR] [--frames N] [--fixed-dt SECONDS] [--input FILE] "
    "[--screenshot PATH] [--screenshot-dir DIR] [--audio-out WAV] [--draw-frames N] [engine options]\n"
    "  --screenshot-dir DIR: the input's \"<frame> screenshot <name>\" lines write DIR/<name>.png "
    "(made when missing); without it they are passed by\n"
    "  --draw-frames N: only every Nth frame, the frames the input's screenshot lines name and the last frame "
    "are drawn (default 1: every frame); the others run as ever but draw nothing";

namespace shelloptionsdetail
{
bool ParseCount(const char* text, long long& value)
{
    errno = 0;
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return errno == 0 && end != text && *end == '\0' && value > 0;
}

bool ParseSeconds(const char* text, double& value)
{
    errno = 0;
    char* end = nullptr;
    value = std::strtod(text, &end);
    return errno == 0 && end != text && *end == '\0' && std::isfinite(value) && value > 0;
}

bool IsFolder(const char* path)
{
    struct stat info
    {
    };
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool Exists(const char* path)
{
    struct stat info
    {
    };
    return stat(path, &info) == 0;
}
} // namespace shelloptionsdetail

bool ParseShellOptions(int argc, char** argv, ShellOptions& options, std::string& error)
{
    options.engineArguments.clear();
    if (argc > 0)
        options.engineArguments.push_back(argv[0]);

    for (int i = 1; i < argc; i++)
    {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0)
        {
            options.helpRequested = true;
            break;
        }
        if (std::strncmp(argument, "--", 2) != 0 || argument[2] == '\0')
        {
            options.engineArguments.push_back(argv[i]);
            continue;
        }
        const char* name = argument + 2;
        const bool known = std::strcmp(name, "bundle") == 0 || std::strcmp(name, "frames") == 0 ||
                           std::strcmp(name, "fixed-dt") == 0 || std::strcmp(name, "input") == 0 ||
                           std::strcmp(name, "screenshot") == 0 || std::strcmp(name, "screenshot-dir") == 0 ||
                           std::strcmp(name, "audio-out") == 0 || std::strcmp(name, "draw-frames") == 0;
        if (!known)
        {
            error = std::string("unknown option ") + argument;
            return false;
        }
        if (i + 1 >= argc)
        {
            error = std::string("option ") + argument + " needs a value";
            return false;
        }
        const char* value = argv[++i];
        if (value[0] == '\0')
        {
            error = std::string(argument) + " needs a value, not an empty one";
            return false;
        }
        if ((std::strcmp(name, "input") == 0 || std::strcmp(name, "audio-out") == 0) &&
            shelloptionsdetail::IsFolder(value))
        {
            error = std::string(argument) + " needs a file, and " + value + " is a folder";
            return false;
        }
        if (std::strcmp(name, "screenshot-dir") == 0 && shelloptionsdetail::Exists(value) &&
            !shelloptionsdetail::IsFolder(value))
        {
            error = std::string(argument) + " needs a folder, and " + value + " is a file";
            return false;
        }
        if (std::strcmp(name, "bundle") == 0)
            options.bundlePath = value;
        else if (std::strcmp(name, "input") == 0)
            options.inputPath = value;
        else if (std::strcmp(name, "screenshot") == 0)
            options.screenshotPath = value;
        else if (std::strcmp(name, "screenshot-dir") == 0)
            options.screenshotFolder = value;
        else if (std::strcmp(name, "audio-out") == 0)
            options.audioOutPath = value;
        else if (std::strcmp(name, "draw-frames") == 0 && !shelloptionsdetail::ParseCount(value, options.drawEvery))
        {
            error = std::string("--draw-frames needs a whole number of frames from 1 on, not ") + value;
            return false;
        }
        else if (std::strcmp(name, "frames") == 0 && !shelloptionsdetail::ParseCount(value, options.frames))
        {
            error = std::string("--frames needs a whole number of frames from 1 on, not ") + value;
            return false;
        }
        else if (std::strcmp(name, "fixed-dt") == 0 && !shelloptionsdetail::ParseSeconds(value, options.fixedDeltaTime))
        {
            error = std::string("--fixed-dt needs a positive finite number of seconds, not ") + value;
            return false;
        }
    }
    options.engineArguments.push_back(nullptr);
    return true;
}

bool IsBundleFolder(const std::string& path)
{
    return shelloptionsdetail::IsFolder((path + "/Data").c_str());
}

std::string DefaultBundlePathForExecutable(const std::string& executablePath)
{
    const size_t fileSlash = executablePath.rfind('/');
    if (fileSlash == std::string::npos)
        return "../bundle";
    const std::string folder = executablePath.substr(0, fileSlash);
    const size_t folderSlash = folder.rfind('/');
    if (folderSlash == std::string::npos)
        return "bundle";
    return folder.substr(0, folderSlash + 1) + "bundle";
}

std::string RunningExecutablePath()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return std::string();
    return std::string(path, static_cast<size_t>(length));
}

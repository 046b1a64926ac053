#pragma once
#include <string>
#include <vector>

// Options of the Linux shell around the engine. Arguments that are not shell options ("--name")
// pass through, in order and after the program path, as the engine's own command line.
struct ShellOptions
{
    std::string bundlePath;
    long long frames = -1;     // -1: run until the game quits
    double fixedDeltaTime = 0; // 0: real display clock
    std::string inputPath;
    std::string screenshotPath;
    std::string screenshotFolder; // where the input's screenshot lines write; empty: they are passed by
    std::string audioOutPath;     // empty: the null audio device
    long long drawEvery = 1;      // "--draw-frames N": every Nth frame is drawn, and those whose pictures are read
    std::vector<char*> engineArguments;
    bool helpRequested = false; // "--help" or "-h": print the usage line and start nothing
};

extern const char* const kShellUsage;

// False with a reason for an unknown shell option, a missing or empty value, a frame count below 1, a
// clock step or a drawn frames' spacing that is not a positive finite number, an input or audio file that is
// a folder, or a screenshot folder that is a file. A request for help ends the parse there.
bool ParseShellOptions(int argc, char** argv, ShellOptions& options, std::string& error);

// A bundle is a folder that holds a "Data" folder.
bool IsBundleFolder(const std::string& path);

// The bundle the build makes sits beside the executable's folder: "<build>/Classes/tessaly-player"
// plays "<build>/bundle". Found from the executable, so the working folder does not matter.
std::string DefaultBundlePathForExecutable(const std::string& executablePath);
// The running executable's path; empty when the system does not tell.
std::string RunningExecutablePath();

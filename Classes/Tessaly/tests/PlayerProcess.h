#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Tessaly/tests/support/ContentBundle.h"

// Runs the built player as a child process and collects what it printed. The player and its default
// bundle are found beside this test binary: "<build>/Classes/tessaly-player" and "<build>/bundle".
struct PlayerRun
{
    std::string output; // standard output
    std::string errors; // standard error
    int exitCode = -1;  // -1 when it did not exit normally (a signal, or killed for taking too long)
};

std::string BuiltPlayerPath();
std::string BuiltBundlePath();
// The player with an allocation counter (Classes/Tessaly/tests/FrameProbe), beside the player.
std::string BuiltFrameProbePath();
// The player whose device writes down what it draws (Classes/Tessaly/tests/DrawProbe), beside the player.
std::string BuiltDrawProbePath();
// The player's configuration, data, cache and state folders are made under stateFolder; its system log
// is SystemLogPathUnder(stateFolder). It runs in workingFolder when one is given, else in this process's.
PlayerRun RunPlayer(const std::vector<std::string>& arguments, const std::string& stateFolder,
                    const std::string& workingFolder = std::string());
// The same for another build of the player.
PlayerRun RunPlayerProgram(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& stateFolder, const std::string& workingFolder = std::string());
std::string SystemLogPathUnder(const std::string& stateFolder);

// The position of each text in the output, in order; npos for the first missing one and after it.
bool AppearsInOrder(const std::string& output, const std::vector<std::string>& texts, std::string& missing);

// A folder under the system's temporary folder, removed with everything in it when the object goes.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& Path() const { return m_Path; }
    std::string Write(const std::string& name, const std::string& contents) const;

private:
    std::string m_Path;
};

// The sample's sources edited and built in the folder by the built content tool (ContentBundle.h).
std::string BuildBundleFromContent(const TemporaryFolder& folder, const BundleEdit& edit, std::string& error);
// The replacement of the sample's scene list by the one scene (a path below the sources), for scenes the
// sample's build does not list and a test plays alone.
std::pair<std::string, std::string> PlaySceneAlone(const std::string& scene);

// How often the part occurs in the text, occurrences not overlapping.
size_t Occurrences(const std::string& text, const std::string& part);

#include "Classes/Tessaly/tests/PlayerBattleReplay.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

// The title's buttons stand six units right of the middle, 37.5 points a unit under the ortho camera of size 5:
// Continue two units up, New Game one up, the new-game panel's Start and the save screen's Play two and a half
// down. End Turn stands 6.4 units left of the middle and 0.2 below it, left of the widest board and below its flag.
const char* const kNewGame = "558.5 150";
const char* const kStart = "558.5 281.3";
const char* const kContinue = "558.5 112.5";
const char* const kPlay = "558.5 281.3";

namespace
{
const char* const kEndTurn = "93.5 195";
} // namespace

namespace
{
// The game's scenes as the build lists them in its copy of the bundle's description, so that the tests' game
// bundle never drifts from the game's.
std::string GameScenes(std::string& error)
{
    const std::filesystem::path description =
        std::filesystem::path(BuiltBundlePath()).parent_path() / "game-content" / "bundle.json";
    std::ifstream in(description);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t start = text.find("\"scenes\": [");
    const size_t end = start == std::string::npos ? start : text.find(']', start);
    if (end == std::string::npos)
    {
        error = description.string() + " lists no scenes";
        return "";
    }
    return text.substr(start, end - start + 1);
}
} // namespace

std::string BuildGameBundle(const TemporaryFolder& folder, std::string& error)
{
    const std::string scenes = GameScenes(error);
    if (scenes.empty())
        return "";
    return BuildBundleFromContent(folder, {{{PlaySceneAlone("").first, scenes}}, {}, {}}, error);
}

void GameBundleTest::SetUp()
{
    ASSERT_TRUE(std::filesystem::exists(BuiltPlayerPath())) << BuiltPlayerPath() << " is not built";
    std::string error;
    m_Bundle = BuildGameBundle(m_State, error);
    ASSERT_FALSE(m_Bundle.empty()) << error;
}

PlayerRun PlayReplay(const std::string& bundle, const TemporaryFolder& state, const std::string& replay, int frames,
                     const std::vector<std::string>& more)
{
    std::vector<std::string> arguments = {"--bundle",   bundle,      "--input",  replay,
                                          "--fixed-dt", "0.0333333", "--frames", std::to_string(frames)};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return RunPlayer(arguments, state.Path());
}

std::string Tap(int frame, const char* at)
{
    return std::to_string(frame) + " touch 1 began " + at + "\n" + std::to_string(frame + 1) + " touch 1 ended " + at +
           "\n";
}

std::string EndTurns(int first, int last)
{
    std::string taps;
    for (int frame = first; frame + 1 <= last; frame += 6)
        taps += Tap(frame, kEndTurn);
    return taps;
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::vector<std::string> SaveFilesUnder(const TemporaryFolder& state)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(state.Path()))
        if (entry.path().extension() == ".sav")
            files.push_back(entry.path().string());
    return files;
}

std::vector<std::string> LinesAfter(const std::string& output, const std::string& prefix)
{
    std::vector<std::string> found;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line.substr(prefix.size()));
    return found;
}

std::vector<std::string> ExceptionLines(const std::string& text)
{
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find("xception") != std::string::npos || line.find("terminate called") != std::string::npos)
            found.push_back(line);
    return found;
}

std::string Fnv1a64Text(const std::string& bytes)
{
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char byte : bytes)
    {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Tessaly/ShellOptions.h"
#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/Screenshot.h"

namespace
{
void ExpectInOrder(const std::string& output, const std::vector<std::string>& texts)
{
    std::string missing;
    EXPECT_TRUE(AppearsInOrder(output, texts, missing)) << "missing or out of order: \"" << missing << "\" in\n"
                                                        << output;
}

class PlayerProcess : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(BuiltPlayerPath())) << BuiltPlayerPath() << " is not built";
    }

    TemporaryFolder m_State;
};

TEST_F(PlayerProcess, RunsTheGivenFramesOnTheFixedClockAndQuitsWithStatusZero)
{
    ASSERT_TRUE(std::filesystem::exists(BuiltBundlePath() + "/Data/globalgamemanagers"))
        << "the sample bundle is not built at " << BuiltBundlePath();
    const PlayerRun run =
        RunPlayer({"--bundle", BuiltBundlePath(), "--frames", "5", "--fixed-dt", "0.02"}, m_State.Path());
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    ExpectInOrder(run.output, {"-> applicationDidFinishLaunching()\n", "-> applicationDidBecomeActive()\n",
                               "Initialize engine version: ", "-> 5 frames ran\n"});
    EXPECT_EQ(run.output.find("applicationWillTerminate"), std::string::npos) << "a quit is not a termination";
    // The quit destroys every remaining object, the engine's own hidden ones included.
    EXPECT_EQ(run.output.find("is not allowed at this time"), std::string::npos) << run.output;
}

// The sample lists OpenGL ES 3 first: the player starts the OpenGL ES device on Mesa's context, at the
// level the shell's API asks for, and the line carries the version the context reports.
TEST_F(PlayerProcess, TheSampleBundleStartsTheOpenGLESDeviceOnTheShellsContext)
{
    const PlayerRun run =
        RunPlayer({"--bundle", BuiltBundlePath(), "--frames", "2", "--fixed-dt", "0.02"}, m_State.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const size_t at = run.output.find("OPENGL LOG: Creating OpenGL ES 3.");
    ASSERT_NE(at, std::string::npos) << run.output;
    const std::string line = run.output.substr(at, run.output.find('\n', at) - at);
    EXPECT_NE(line.find(" graphics device ; Context level  <OpenGL ES 3.0> ; Context handle "), std::string::npos)
        << line;
    ExpectInOrder(run.output, {"OPENGL LOG: Creating OpenGL ES ", "Initialize engine version: ", "-> 2 frames ran\n"});
    // Start-up finds the error shader among the bundle's default resources.
    EXPECT_EQ(run.output.find("could not be loaded from the resource file"), std::string::npos) << run.output;

    // Between the version and the device line, the extension list is one line of whole names.
    const std::string version = "GLES:     3\n";
    const size_t begin = run.output.find(version);
    const size_t end = run.output.find("OPENGL LOG: Creating OpenGL ES ");
    ASSERT_TRUE(begin != std::string::npos && end > begin) << run.output;
    const std::string extensions = run.output.substr(begin + version.size(), end - begin - version.size());
    EXPECT_EQ(Occurrences(extensions, "\n"), 1u) << extensions;
    std::istringstream names(extensions);
    size_t count = 0;
    for (std::string name; names >> name; count++)
        EXPECT_EQ(name.rfind("GL_", 0), 0u) << "a cut name: " << name;
    EXPECT_GT(count, 50u) << extensions;
}

// A hexadecimal value standing on its own, as a printed pointer does ("750x1334" is a size).
bool HasPointerValue(const std::string& text)
{
    const auto alphanumeric = [](char c)
    { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto hexadecimal = [](char c)
    { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); };
    for (size_t at = text.find("0x"); at != std::string::npos; at = text.find("0x", at + 1))
    {
        if ((at == 0 || !alphanumeric(text[at - 1])) && at + 2 < text.size() && hexadecimal(text[at + 2]))
            return true;
    }
    return false;
}

// The two numbers of the first place in the text that reads `before`, a whole number, `between`, a number of
// digits and points, then `after`.
std::optional<std::pair<std::string, std::string>> FindNumbers(const std::string& text, const std::string& before,
                                                               const std::string& between, const std::string& after)
{
    for (size_t at = text.find(before); at != std::string::npos; at = text.find(before, at + 1))
    {
        const size_t first = at + before.size();
        const size_t firstEnd = text.find_first_not_of("0123456789", first);
        if (firstEnd == std::string::npos || firstEnd == first || text.compare(firstEnd, between.size(), between) != 0)
            continue;
        const size_t second = firstEnd + between.size();
        const size_t secondEnd = text.find_first_not_of("0123456789.", second);
        if (secondEnd == std::string::npos || secondEnd == second || text.compare(secondEnd, after.size(), after) != 0)
            continue;
        return std::pair(text.substr(first, firstEnd - first), text.substr(second, secondEnd - second));
    }
    return std::nullopt;
}

// Standard output is a pipe here, so the console is copied to the system log, which is a file of its own.
TEST_F(PlayerProcess, EachEngineLineIsPrintedOnceAndTheSystemLogFileKeepsItsCopy)
{
    const PlayerRun run =
        RunPlayer({"--bundle", BuiltBundlePath(), "--frames", "2", "--fixed-dt", "0.02"}, m_State.Path());
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    for (const char* line : {"-> applicationDidFinishLaunching()\n", "Initialize engine version: "})
        EXPECT_EQ(Occurrences(run.output + run.errors, line), 1u) << line << " in\n" << run.output << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_FALSE(HasPointerValue(run.output)) << "no pointer values:\n" << run.output;

    std::ifstream file(SystemLogPathUnder(m_State.Path()));
    const std::string logged((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ExpectInOrder(logged, {"] -> registered pravix modules\n", "] -> applicationDidFinishLaunching()\n",
                           "] Initialize engine version: "});
    EXPECT_FALSE(HasPointerValue(logged)) << logged;
    // The engine's own lines, up to the first scene's scripts, whose entries carry their stack traces and a
    // blank line as on the console.
    const std::string engineLines = logged.substr(0, logged.find("UnloadTime: "));
    EXPECT_EQ(engineLines.find("\n\n"), std::string::npos) << "one line each:\n" << logged;
}

// The sample's first scene runs its script, loads the second scene and instantiates the prefab; on the fixed
// clock two runs log the same lines, once a second of game time from each script's coroutine.
TEST_F(PlayerProcess, TheSampleScriptsLogTheSameLinesInEveryRunOnTheFixedClock)
{
    const auto play = [](const std::string& state)
    {
        const PlayerRun run =
            RunPlayer({"--bundle", BuiltBundlePath(), "--frames", "120", "--fixed-dt", "0.016666"}, state);
        EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
        // Unloading is timed on the real clock.
        std::istringstream lines(run.output);
        std::string kept, line;
        while (std::getline(lines, line))
        {
            if (line.rfind("UnloadTime: ", 0) != 0)
                kept += line + "\n";
        }
        return kept;
    };
    TemporaryFolder other;
    const std::string first = play(m_State.Path());
    EXPECT_EQ(play(other.Path()), first);
    for (const char* name : {"Traveller", "Visitor", "Crate(Clone)"})
    {
        const std::string object = std::string(name) + ": ";
        EXPECT_EQ(Occurrences(first, object + "Awake\n"), 1u) << name << " in\n" << first;
        EXPECT_EQ(Occurrences(first, object + "Start\n"), 1u) << name << " in\n" << first;
        ExpectInOrder(first, {object + "Start\n", object + "1 s, x = ", object + "2 s, x = "});
    }
    ExpectInOrder(first, {"Traveller: Awake\n", "Traveller: Start\n", "Traveller: instantiated Crate(Clone)\n",
                          "Visitor: Awake\n", "Traveller: 1 s, x = 0.52\n", "-> 120 frames ran\n"});
}

// The second scene's probe at (20, 0, 0) casts along +z at a box of size 2 centred 5 ahead and a sphere of
// radius 0.5 centred 10 ahead: their near sides are 4 and 9.5 away. Its 2D ray along +x meets the 2D
// panel of width 1 centred 3 ahead at its near side, 2.5 away.
TEST_F(PlayerProcess, AScriptsRaysHitTheScenesCollidersAtTheDistancesTheirGeometryGives)
{
    const PlayerRun run =
        RunPlayer({"--bundle", BuiltBundlePath(), "--frames", "5", "--fixed-dt", "0.02"}, m_State.Path());
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(Occurrences(run.output, "Probe: Raycast Target Box at 4.00\n"), 1u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "Probe: RaycastAll Target Box at 4.00\n"), 1u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "Probe: RaycastAll Target Ball at 9.50\n"), 1u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "Probe: RaycastAll "), 2u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "Probe: Raycast2D Target Panel at 2.50\n"), 1u) << run.output;
}

// The second scene's 2D box starts with its bottom 5 above a static ledge: with gravity 9.81 and a fixed step
// of 0.02 the semi-implicit fall covers 0.003924 · n(n + 1) / 2 after n steps, 5 after about 50, and its
// skin touches the ledge's in the next. A second later it rests on the ledge: its centre half a box above
// the ledge's top, plus the two polygons' skins. The contact is found before the landing step solves, so the
// box's velocity relative to the ledge is 50 steps' worth of gravity, and seen from the box the normal
// points up from the ledge; a face on a face touches at two points.
TEST_F(PlayerProcess, AFalling2DBoxEntersTheLedgeAtTheStepItsFallTakesAndRestsOnIt)
{
    const PlayerRun run =
        RunPlayer({"--bundle", BuiltBundlePath(), "--frames", "120", "--fixed-dt", "0.02"}, m_State.Path());
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    const auto landing = FindNumbers(run.output, "Faller: OnCollisionEnter2D Ledge at fixed step ",
                                     ", 2 contacts, normal (0.00, 1.00), relative velocity (0.00, -", ")\n");
    ASSERT_TRUE(landing.has_value()) << run.output;
    const int step = std::stoi(landing->first);
    EXPECT_NEAR(step, 51, 1);
    // The relative velocity's y is downward: its sign is part of the text before the number.
    EXPECT_NEAR(std::stof(landing->second), 9.81f * 0.02f * static_cast<float>(step - 1), 0.01f);
    EXPECT_EQ(Occurrences(run.output, "Faller: OnCollisionEnter2D "), 1u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "Faller: resting at y = 1.01\n"), 1u) << run.output;
}

// The second scene's tap box sits on the main camera's axis 8 ahead, so the middle of the 667 × 375-point
// landscape view is on it; a tap at the left edge hits no collider. The 2D tap panel sits on the same
// axis 12 ahead, where the 2D picking finds it through its plane.
TEST_F(PlayerProcess, AScriptedTapOnABoxSendsItsScriptThePressAndClickAndATapBesideItNothing)
{
    const std::string input = m_State.Write("tap.txt", "10 touch 1 began 333.5 187.5\n"
                                                       "12 touch 1 ended 333.5 187.5\n"
                                                       "20 touch 2 began 100 187.5\n"
                                                       "22 touch 2 ended 100 187.5\n");
    const PlayerRun run = RunPlayer(
        {"--bundle", BuiltBundlePath(), "--frames", "30", "--fixed-dt", "0.02", "--input", input}, m_State.Path());
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    ExpectInOrder(run.output, {"Tap Box: OnMousePress\n", "Tap Box: OnMouseClick\n", "Tap Box: OnMouseRelease\n"});
    EXPECT_EQ(Occurrences(run.output, "Tap Box: "), 3u) << run.output;
    ExpectInOrder(run.output,
                  {"Tap Panel: OnMousePress\n", "Tap Panel: OnMouseClick\n", "Tap Panel: OnMouseRelease\n"});
    EXPECT_EQ(Occurrences(run.output, "Tap Panel: "), 3u) << run.output;
}

TEST_F(PlayerProcess, WithoutABundleOptionTheBuiltBundlePlaysAndTheLastFrameIsWrittenAsPNG)
{
    const std::string screenshot = m_State.Path() + "/last.png";
    const PlayerRun run =
        RunPlayer({"--frames", "3", "--fixed-dt", "0.02", "--screenshot", screenshot}, m_State.Path());
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    std::ifstream file(screenshot, std::ios::binary);
    char signature[8] = {};
    file.read(signature, sizeof(signature));
    EXPECT_EQ(std::string(signature, sizeof(signature)), std::string("\x89PNG\r\n\x1a\n", 8));
}

struct RenderingPath
{
    const char* name;
    const char* graphicsAPIs; // the build settings' list, most wanted first
};

class ScreenshotOfEachRenderingPath : public PlayerProcess, public testing::WithParamInterface<RenderingPath>
{
};

// The first scene's main camera clears the screen to its background, which the sky above the ground
// keeps, on either device, and the picture is opaque and as large as the landscape screen.
TEST_P(ScreenshotOfEachRenderingPath, IsTheLandscapeScreenWithTheBackgroundAboveTheWorld)
{
    std::string error;
    const std::string bundle = BuildBundleFromContent(
        m_State,
        {{{"\"m_GraphicsAPIs\": [11, 8, 16]", std::string("\"m_GraphicsAPIs\": ") + GetParam().graphicsAPIs}}, {}, {}},
        error);
    ASSERT_FALSE(bundle.empty()) << error;

    const std::string screenshot = m_State.Path() + "/last.png";
    const PlayerRun run = RunPlayer(
        {"--bundle", bundle, "--frames", "3", "--fixed-dt", "0.02", "--screenshot", screenshot}, m_State.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;

    Screenshot image;
    ASSERT_TRUE(ReadScreenshot(screenshot, image, error)) << error;
    EXPECT_EQ(image.width, 1334u);
    EXPECT_EQ(image.height, 750u);
    // The background colour (0.192, 0.302, 0.475) in whole steps, over the top tenth of the screen.
    size_t unlike = 0;
    for (uint32_t y = 0; y < image.height / 10; y++)
    {
        for (uint32_t x = 0; x < image.width; x++)
        {
            const uint8_t* p = image.At(x, y);
            if (p[0] != 49 || p[1] != 77 || p[2] != 121 || p[3] != 255)
                unlike++;
        }
    }
    EXPECT_EQ(unlike, 0u) << "pixels of the sky that are not the camera's background; the first is "
                          << int(image.At(0, 0)[0]) << "," << int(image.At(0, 0)[1]) << "," << int(image.At(0, 0)[2]);
    EXPECT_NE(run.output.find("-> 3 frames ran; the last frame is in " + screenshot + "\n"), std::string::npos)
        << run.output;
}

INSTANTIATE_TEST_SUITE_P(Paths, ScreenshotOfEachRenderingPath,
                         testing::Values(RenderingPath{"Metal", "[16, 11, 8]"}, RenderingPath{"OpenGLES3", "[11, 8]"}),
                         [](const testing::TestParamInfo<RenderingPath>& info)
                         { return std::string(info.param.name); });

// Each fails for root too; the run says so in one line with the system's reason and fails.
TEST_F(PlayerProcess, AScreenshotThatCannotBeWrittenIsOneLineWithTheReasonAndStatusOne)
{
    const std::string regularFile = m_State.Write("regular", "kept");
    const struct
    {
        std::string path;
        const char* reason;
    } cases[] = {
        {m_State.Path() + "/missing/last.png", "No such file or directory"},
        {regularFile + "/last.png", "Not a directory"},
        {"/dev/full", "No space left on device"},
    };
    for (const auto& c : cases)
    {
        const PlayerRun run =
            RunPlayer({"--bundle", BuiltBundlePath(), "--frames", "2", "--fixed-dt", "0.02", "--screenshot", c.path},
                      m_State.Path());
        EXPECT_EQ(run.exitCode, 1) << c.path << "\n" << run.output << run.errors;
        const std::string line =
            "-> 2 frames ran; the last frame could not be written to " + c.path + ": " + c.reason + "\n";
        EXPECT_NE(run.output.find(line), std::string::npos) << run.output;
        EXPECT_EQ(Occurrences(run.output + run.errors, c.path), 1u) << run.output << run.errors;
    }
    std::ifstream kept(regularFile);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), "kept");
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

// Start-up makes the data folder current: a bundle named from the working folder still plays.
TEST_F(PlayerProcess, ABundlePathRelativeToTheWorkingFolderPlays)
{
    const std::string bundle = BuiltBundlePath();
    const size_t slash = bundle.rfind('/');
    const PlayerRun run = RunPlayer({"--bundle", bundle.substr(slash + 1), "--frames", "2", "--fixed-dt", "0.02"},
                                    m_State.Path(), bundle.substr(0, slash));
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    ExpectInOrder(run.output, {"Initialize engine version: ", "-> 2 frames ran\n"});
}

TEST_F(PlayerProcess, BadShellOptionsAreRefusedBeforeStartWithStatusTwo)
{
    TemporaryFolder withoutData;
    const struct
    {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--input", m_State.Path()}, "--input needs a file, and " + m_State.Path() + " is a folder"},
        {{"--fixed-dt", "inf"}, "--fixed-dt needs a positive finite number of seconds, not inf"},
        {{"--bundle", ""}, "--bundle needs a value, not an empty one"},
        {{"--bundle", m_State.Path() + "/nowhere"}, "no bundle at " + m_State.Path() + "/nowhere"},
        {{"--bundle", withoutData.Path()}, "no bundle at " + withoutData.Path()},
    };
    for (const auto& c : cases)
    {
        const PlayerRun run = RunPlayer(c.arguments, m_State.Path());
        EXPECT_EQ(run.exitCode, 2) << c.message << "\n" << run.output << run.errors;
        EXPECT_NE(run.errors.find("tessaly-player: " + c.message), std::string::npos) << run.errors;
        EXPECT_EQ(run.output.find("applicationDidFinishLaunching"), std::string::npos) << run.output;
    }
}

TEST_F(PlayerProcess, HelpPrintsTheUsageLineAndStartsNothing)
{
    const std::vector<std::string> cases[] = {{"--help"}, {"-h"}, {"--bundle", m_State.Path() + "/nowhere", "--help"}};
    for (const auto& arguments : cases)
    {
        const PlayerRun run = RunPlayer(arguments, m_State.Path());
        EXPECT_EQ(run.exitCode, 0) << arguments.back() << "\n" << run.output << run.errors;
        EXPECT_EQ(run.output, std::string(kShellUsage) + "\n");
        EXPECT_EQ(run.errors, "");
    }
}

TEST_F(PlayerProcess, ADamagedGlobalGameManagersFileIsNamedAndLogLinesNameSourcesFromTheTree)
{
    const std::string bundle = m_State.Path() + "/damaged";
    std::filesystem::copy(BuiltBundlePath(), bundle, std::filesystem::copy_options::recursive);
    const std::string managers = bundle + "/Data/globalgamemanagers";
    m_State.Write("damaged/Data/globalgamemanagers", "not a serialized file");
    const PlayerRun run = RunPlayer({"--bundle", bundle, "--frames", "2", "--fixed-dt", "0.02"}, m_State.Path());
    EXPECT_EQ(run.exitCode, 1) << run.output << run.errors;
    EXPECT_NE(run.output.find("PlayerInitEngineNoGraphics settings: " + managers + ": "), std::string::npos)
        << run.output;

    // A data folder without its managed folder stops with the engine's long form, which names a source file.
    TemporaryFolder empty;
    std::filesystem::create_directories(empty.Path() + "/Data");
    const PlayerRun unmanaged = RunPlayer({"--bundle", empty.Path(), "--frames", "2"}, m_State.Path());
    EXPECT_EQ(unmanaged.exitCode, 1) << unmanaged.output << unmanaged.errors;
    EXPECT_NE(unmanaged.output.find("(Filename: Runtime/"), std::string::npos) << unmanaged.output;
}

enum class Damage
{
    kMissing,
    kFolder,
    kEmptied,
    kTruncated, // half of its bytes kept
    kBadHeader, // its format version word overwritten with 1, which no reader accepts
    kGarbage,   // zero-terminated texts in place of its bytes
};

void DamageFile(const std::string& path, Damage damage)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove_all(path);
    switch (damage)
    {
    case Damage::kMissing:
        return;
    case Damage::kFolder:
        std::filesystem::create_directory(path);
        return;
    case Damage::kEmptied:
        bytes.clear();
        break;
    case Damage::kTruncated:
        bytes.resize(bytes.size() / 2);
        break;
    case Damage::kBadHeader:
        bytes.replace(8, 4, std::string("\0\0\0\1", 4));
        break;
    case Damage::kGarbage:
        bytes.clear();
        for (int line = 0; line < 200; line++)
            bytes += std::string("these bytes are no archive of the player's\0", 43);
        break;
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

// Each file the game reads of its bundle, damaged as a user's copy can be: the player names the file and
// why it cannot be read, plays on without it and ends the run with status 1.
TEST_F(PlayerProcess, ADamagedFileOfTheBundleIsNamedWithItsReasonThePlayRunsOnAndTheRunFails)
{
    const std::string mainScene = " of scene 'Assets/Scenes/Main.tessaly' cannot be read: ";
    const std::string extraScene = " of scene 'Assets/Scenes/Extra.tessaly' cannot be read: ";
    const std::string archive = "The player data archive ";
    const struct
    {
        const char* file; // in Data/
        Damage damage;
        std::string before; // the report before the file's path, and after it
        std::string after;
        const char* stillPlays; // a line the rest of the game still logs, before the frames end
    } cases[] = {
        {"level0", Damage::kMissing, "", mainScene + "there is no such file", ""},
        {"level0", Damage::kFolder, "", mainScene + "it is a folder", ""},
        {"level0", Damage::kBadHeader, "", mainScene + "its header or type information is damaged", ""},
        {"sharedassets0.assets", Damage::kEmptied, "", mainScene + "it is empty", "Traveller: Start\n"},
        {"sharedassets0.assets", Damage::kTruncated, "", mainScene + "it holds ", "Traveller: Start\n"},
        {"level1", Damage::kTruncated, "", extraScene + "it holds ", "Traveller: Start\n"},
        {"level1", Damage::kMissing, "", extraScene + "there is no such file", "Traveller: Start\n"},
        {"sharedassets1.assets", Damage::kBadHeader, "", extraScene + "its header or type information is damaged",
         "Visitor: Start\n"},
        {"data.tessaly3d", Damage::kGarbage, archive, " cannot be read: it is not an archive this player reads",
         "Visitor: Start\n"},
        {"data.tessaly3d", Damage::kEmptied, archive, " cannot be read: it is empty", "Visitor: Start\n"},
    };
    const std::string bundle = m_State.Path() + "/damaged";
    for (const auto& c : cases)
    {
        std::filesystem::remove_all(bundle);
        std::filesystem::copy(BuiltBundlePath(), bundle, std::filesystem::copy_options::recursive);
        const std::string path = bundle + "/Data/" + c.file;
        if (!std::filesystem::exists(path))
            std::ofstream(path, std::ios::binary) << "placeholder";
        DamageFile(path, c.damage);
        const PlayerRun run = RunPlayer({"--bundle", bundle, "--frames", "10", "--fixed-dt", "0.02"}, m_State.Path());
        EXPECT_EQ(run.exitCode, 1) << c.file << "\n" << run.output << run.errors;
        EXPECT_EQ(Occurrences(run.output, c.before + path + c.after), 1u) << c.file << "\n" << run.output;
        ExpectInOrder(run.output, {c.stillPlays, "-> 10 frames ran\n"});
    }
}

// The built-in resource file is read at start-up like the managers: one line with the file and the
// reason, no lookups failing frame after frame, and status 1.
TEST_F(PlayerProcess, AnUnreadableBuiltinResourceFileIsNamedOnceWithItsReasonAndTheRunFails)
{
    const std::string bundle = m_State.Path() + "/damaged";
    const std::string path = bundle + "/Data/tessaly default resources";
    const struct
    {
        const char* damage;
        void (*make)(const std::string& path);
        const char* reason;
    } cases[] = {
        {"missing", [](const std::string&) {}, "there is no such file"},
        {"folder", [](const std::string& path) { std::filesystem::create_directory(path); }, "it is a folder"},
        {"link loop", [](const std::string& path) { std::filesystem::create_symlink(path, path); },
         "its symbolic links form a loop"},
        {"cut short", [](const std::string& path) { DamageFile(path, Damage::kTruncated); }, "it holds "},
    };
    for (const auto& c : cases)
    {
        std::filesystem::remove_all(bundle);
        std::filesystem::copy(BuiltBundlePath(), bundle, std::filesystem::copy_options::recursive);
        if (std::string(c.damage) != "cut short")
            std::filesystem::remove(path);
        c.make(path);
        const PlayerRun run = RunPlayer({"--bundle", bundle, "--frames", "5", "--fixed-dt", "0.02"}, m_State.Path());
        EXPECT_EQ(run.exitCode, 1) << c.damage << "\n" << run.output << run.errors;
        EXPECT_EQ(Occurrences(run.output, path + ": the built-in resources cannot be read: " + c.reason), 1u)
            << c.damage << "\n"
            << run.output;
        EXPECT_EQ(run.output.find("could not be loaded from the resource file"), std::string::npos) << run.output;
    }
}

// A damaged manager asset file stops start-up with the loader's message and one line that names the file and
// what is wrong with it.
TEST_F(PlayerProcess, ADamagedManagerAssetFileIsNamedOnceWithItsReasonAndTheRunFails)
{
    const std::string bundle = m_State.Path() + "/damaged";
    const std::string path = bundle + "/Data/globalgamemanagers.assets";
    std::filesystem::copy(BuiltBundlePath(), bundle, std::filesystem::copy_options::recursive);
    DamageFile(path, Damage::kTruncated);
    const PlayerRun run = RunPlayer({"--bundle", bundle, "--frames", "5", "--fixed-dt", "0.02"}, m_State.Path());
    EXPECT_EQ(run.exitCode, 1) << run.output << run.errors;
    EXPECT_EQ(Occurrences(run.output, path + " cannot be read: it holds "), 1u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "cannot be read"), 1u) << run.output;
}

TEST_F(PlayerProcess, ABundleWithoutGlobalGameManagersEndsBeforeAnyWindowWithStatusOne)
{
    TemporaryFolder bundle;
    std::filesystem::create_directories(bundle.Path() + "/Data/Managed");
    const PlayerRun run = RunPlayer({"--bundle", bundle.Path(), "--frames", "5", "--fixed-dt", "0.02"}, m_State.Path());
    EXPECT_EQ(run.exitCode, 1) << run.output << run.errors;
    ExpectInOrder(run.output,
                  {"-> applicationDidFinishLaunching()\n", "No GlobalGameManagers file was found, quitting player!\n",
                   "   engine intialization failed\n"});
    EXPECT_EQ(run.output.find("applicationDidBecomeActive"), std::string::npos);
}

TEST_F(PlayerProcess, ScriptedLifecycleEventsReachTheDelegateBetweenFrames)
{
    const std::string input = m_State.Write("input.txt", "# leave and come back\n"
                                                         "2 app resign\n"
                                                         "3 app background\n"
                                                         "4 app memorywarning\n"
                                                         "5 app foreground\n"
                                                         "6 app active\n");
    const PlayerRun run = RunPlayer(
        {"--bundle", BuiltBundlePath(), "--frames", "8", "--fixed-dt", "0.02", "--input", input}, m_State.Path());
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    ExpectInOrder(run.output,
                  {"-> applicationDidBecomeActive()\n", "-> applicationWillResignActive()\n",
                   "-> applicationDidEnterBackground()\n", "WARNING -> applicationDidReceiveMemoryWarning()\n",
                   "-> applicationWillEnterForeground()\n", "-> applicationDidBecomeActive()\n"});
}

TEST_F(PlayerProcess, TheSystemTerminatingThePlayerTearsItDownOnce)
{
    const std::string input = m_State.Write("input.txt", "3 app terminate\n");
    const PlayerRun run =
        RunPlayer({"--bundle", BuiltBundlePath(), "--fixed-dt", "0.02", "--input", input}, m_State.Path());
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    ExpectInOrder(run.output,
                  {"-> applicationDidBecomeActive()\n", "-> applicationWillTerminate()\n", " frames ran\n"});
}

// The second scene drops a unit box from 5 m above a landing pad at (3, 0, 11), past the ground's far edge, on the
// fixed clock of 0.02 s a step: it meets the pad after sqrt(2 h / g) = 1.01 s, about step 51, at g t = 10 m/s, and
// rests there. A ball falls through a trigger of 2 m: in once, out once, a stay each step it is inside.
TEST_F(PlayerProcess, ADroppedBoxLandsAtTheStepItsFallGivesAndABallPassesATrigger)
{
    const std::string screenshot = m_State.Path() + "/landed.png";
    const PlayerRun run =
        RunPlayer({"--bundle", BuiltBundlePath(), "--frames", "150", "--fixed-dt", "0.02", "--screenshot", screenshot},
                  m_State.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const auto landing = FindNumbers(run.output, "Drop Box: OnCollisionEnter Landing at step ", ", speed ", "\n");
    ASSERT_TRUE(landing.has_value()) << run.output;
    const int step = std::stoi(landing->first);
    EXPECT_GE(step, 50);
    EXPECT_LE(step, 52);
    EXPECT_NEAR(std::stod(landing->second), 9.81 * step * 0.02, 0.02 * 9.81 * step * 0.02);
    EXPECT_EQ(Occurrences(run.output, "Drop Box: OnCollision"), 1u) << run.output;

    EXPECT_EQ(Occurrences(run.output, "Ball: OnTriggerEnter Gate"), 1u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "Ball: OnTriggerExit Gate"), 1u) << run.output;
    const size_t stays = Occurrences(run.output, "Ball: OnTriggerStay Gate");
    EXPECT_GE(stays, 15u);
    EXPECT_LE(stays, 25u);
    ExpectInOrder(run.output, {"Ball: OnTriggerEnter Gate", "Ball: OnTriggerStay Gate", "Ball: OnTriggerExit Gate"});

    // The main camera at (0, 3, -8) looks 15 degrees down with a vertical field of 60 degrees over the
    // 1334 x 750 screen: the resting box's centre (3, 0.5, 11) is drawn at about (770, 290), in the crate's
    // wood; where it started, 5 m higher, is sky.
    std::string error;
    Screenshot image;
    ASSERT_TRUE(ReadScreenshot(screenshot, image, error)) << error;
    const auto project = [&image](float x, float y, float z, uint32_t& px, uint32_t& py)
    {
        const float pitch = 15.0f * 3.14159265f / 180.0f;
        const float dy = y - 3.0f, dz = z + 8.0f;
        const float cy = std::cos(pitch) * dy + std::sin(pitch) * dz;
        const float cz = -std::sin(pitch) * dy + std::cos(pitch) * dz;
        const float focal = (image.height / 2.0f) / std::tan(30.0f * 3.14159265f / 180.0f);
        px = static_cast<uint32_t>(image.width / 2.0f + x / cz * focal);
        py = static_cast<uint32_t>(image.height / 2.0f - cy / cz * focal);
    };
    uint32_t px = 0, py = 0;
    project(3.0f, 0.5f, 11.0f, px, py);
    const uint8_t* wood = image.At(px, py);
    EXPECT_GT(wood[0], wood[1] + 20) << px << "," << py;
    EXPECT_GT(wood[1], wood[2] + 10) << px << "," << py;
    project(3.0f, 5.5f, 11.0f, px, py);
    const uint8_t* sky = image.At(px, py);
    EXPECT_EQ(sky[0], 49);
    EXPECT_EQ(sky[2], 121);
}
} // namespace

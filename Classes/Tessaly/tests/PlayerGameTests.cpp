#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/Tessaly/tests/PlayerBattleReplay.h"
#include "Classes/Tessaly/tests/PlayerLaunch.h"
#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/ReplayRuns.h"
#include "Classes/Tessaly/tests/Screenshot.h"

namespace
{
// The game as a player meets it: the title scene, the loading scene, the battle and the menu scene, in the
// build settings in that order. The title's buttons stand six units right of the middle, clear of the
// web-page button there: continue two units up, new game one up, the new-game panel's start two and a half
// down and the save screen's back three and a half down (37.5 points a unit under the ortho camera of
// size 5).
class PlayerGame : public GameBundleTest
{
protected:
    // The committed replay, as make run plays it: New Game and Start on the title screen, then the party's
    // moves, strikes and End Turns through both waves of the battle to its results. The runs are read by their
    // logs and files alone, so they draw one frame in many.
    static PlayerRun Play(const std::string& bundle, const TemporaryFolder& state, const std::string& input = kReplay,
                          int frames = 2544)
    {
        return RunPlayer({"--bundle", bundle, "--input", input, "--fixed-dt", "0.0333333", "--frames",
                          std::to_string(frames), "--draw-frames", kReplayDrawnFrames},
                         state.Path());
    }

    // A run of Play from a first launch on the suite's own bundle, played once for the suite: the fixed clock makes
    // every such run the same (the first test checks it against a run of its own), so the tests that only read
    // what an undisturbed run leaves share one. Its folder is not to be written in.
    struct UndisturbedRun
    {
        TemporaryFolder files;
        std::string bundle;
        TemporaryFolder state;
        PlayerRun run;
    };

    static const UndisturbedRun& Undisturbed()
    {
        static UndisturbedRun once;
        if (once.run.output.empty() && once.run.errors.empty())
        {
            std::string error;
            once.bundle = BuildGameBundle(once.files, error);
            once.run = once.bundle.empty() ? PlayerRun{"", error, -1} : Play(once.bundle, once.state);
        }
        return once;
    }

    // The replay's events before the last frame given, each a given number of frames later, after the
    // given lines.
    static std::string DelayedReplay(const std::string& before, int frames, int lastFrame = 1 << 30)
    {
        std::istringstream lines(ReadFile(kReplay));
        std::string shifted = before;
        for (std::string line; std::getline(lines, line);)
        {
            if (line.empty() || line[0] == '#')
                continue;
            const size_t space = line.find(' ');
            const int frame = std::stoi(line.substr(0, space));
            if (frame < lastFrame)
                shifted += std::to_string(frame + frames) + line.substr(space) + "\n";
        }
        return shifted;
    }

    static inline const std::string kReplay = CommittedReplay("first-battle");

    // The output without the lines that give times measured by the clock and the unloads of unused files
    // and assets, whose place among the game's lines follows the loading thread's pace.
    static std::string UntimedLog(const std::string& output)
    {
        std::istringstream lines(output);
        std::string kept;
        for (std::string line; std::getline(lines, line);)
            if (line.find(" ms") == std::string::npos && line.rfind("Unloading ", 0) != 0)
                kept += line + "\n";
        return kept;
    }

    static std::string ReadFile(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    // Every file the player kept under its data, config, cache and state folders, by its path below them,
    // with its bytes. The system log and the GL driver's shader cache are the system's, not the player's:
    // the log carries the process id and the loading thread's pace, and the driver writes its cache from a
    // thread of its own that an exit may cut short.
    static std::map<std::string, std::string> KeptFiles(const TemporaryFolder& state)
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(state.Path()))
        {
            const std::string name = std::filesystem::relative(entry.path(), state.Path()).string();
            if (entry.is_regular_file() && name != "state/tessaly/system.log" &&
                name.rfind("cache/mesa_shader_cache/", 0) != 0)
                files.emplace(name, ReadFile(entry.path().string()));
        }
        return files;
    }

    static std::vector<std::string> SaveFiles(const TemporaryFolder& state)
    {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(state.Path()))
            if (entry.path().extension() == ".sav")
                files.push_back(entry.path().string());
        return files;
    }
};

// A new game from the title starts its first mission, which the replay plays by taps: the sage's question
// answered, then the members strike the raiders on their tapped target cells as they come, Elm walking
// into reach first, and every raider that reaches the party falls before it strikes. The battle is won, its results
// screen shows the stage cleared, saves the game to the new game's file and names the outcome once.
// A second run from a first launch again plays the same lines and writes the same save file, byte for byte, under the
// same name: the fixed clock gives the dates.
TEST_F(PlayerGame, TheReplayWinsANewGameByTapsAndItsResultsSaveItTheSameOnEveryRun)
{
    const UndisturbedRun& undisturbed = Undisturbed();
    const PlayerRun& run = undisturbed.run;
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    // A folder of its own, which the workshop's probe below plays on in.
    const TemporaryFolder state;
    std::filesystem::copy(undisturbed.state.Path(), state.Path(), std::filesystem::copy_options::recursive);
    const std::string outcome =
        "BattleResultsScreen: First Battle: stage cleared, goals met 8 of 10, score 95, reward 30";
    std::string missing;
    EXPECT_TRUE(AppearsInOrder(
        run.output,
        {"SceneLoader: loading Battle", "ReactionDirector: the choice's answer names the stage Stonemere",
         "GridUnit: showing move cells", "GridUnit: Elm moves to 3, 0", "GridUnit: Elm moves to 4, 0",
         "ActionResolver: Elm hits Grunt for 6, 0 health left", "ActionResolver: Dale hits Grunt for 6, 0 health left",
         "ActionResolver: Birch hits Grunt for 6, 0 health left", "GameStateHub: stage 1 cleared",
         "ActionResolver: Dale hits Brute for 6, 6 health left", "ActionResolver: Ash hits Brute for 6, 0 health left",
         "ActionResolver: Elm hits Brute for 6, 6 health left", "ActionResolver: Birch hits Brute for 6, 0 health left",
         "GameStateHub: the battle is won", "GameDataStore: saving after", outcome, "frames ran"},
        missing))
        << missing << "\n"
        << run.output;
    EXPECT_EQ(Occurrences(run.output, outcome), 1u) << "the outcome is named once";
    EXPECT_EQ(Occurrences(run.output, "SceneLoader: loading Menu"), 0u) << "the run ends on the results screen";
    // No raider strikes a member: each falls in the party's phase after it reaches the party.
    for (const char* member : {" hits Elm ", " hits Dale ", " hits Cedar ", " hits Birch ", " hits Ash "})
        EXPECT_EQ(Occurrences(run.output, member), 0u) << member << "\n" << run.output;
    // The new game's five members all come onto the board, and the game finds every text table, item, clip,
    // goal kind and speech window it asks its content for.
    EXPECT_EQ(ExceptionLines(run.output), std::vector<std::string>()) << run.output;
    EXPECT_EQ(ExceptionLines(run.errors), std::vector<std::string>()) << run.errors;
    for (const char* fault : {"could not", "there is no save file", "not saving over", "no roster member",
                              "is not loaded", "does not load", "no such entry", "no starting item named",
                              "no clip named", "no goal kind named", "no speech window template"})
        EXPECT_EQ(Occurrences(run.output, fault), 0u) << fault << "\n" << run.output;
    EXPECT_EQ(Occurrences(run.output, "ContentDatabase: raw placements of "), 5u) << "the opening's five arrivals";
    const std::vector<std::string> saves = SaveFiles(state);
    ASSERT_EQ(saves.size(), 1u) << run.output;
    const std::string bytes = ReadFile(saves[0]);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.back(), '#');

    const TemporaryFolder fresh;
    const PlayerRun again = Play(undisturbed.bundle, fresh);
    ASSERT_EQ(again.exitCode, 0) << again.output << again.errors;
    EXPECT_EQ(UntimedLog(run.output), UntimedLog(again.output));
    const std::vector<std::string> savesAgain = SaveFiles(fresh);
    ASSERT_EQ(savesAgain.size(), 1u) << again.output;
    EXPECT_EQ(std::filesystem::path(saves[0]).filename(), std::filesystem::path(savesAgain[0]).filename());
    EXPECT_EQ(bytes, ReadFile(savesAgain[0])) << "the save files differ";
    // So is everything else it keeps, the user defaults among them: the fixed clock gives their dates and the
    // run's seed their identifiers.
    const std::map<std::string, std::string> kept = KeptFiles(state);
    const std::map<std::string, std::string> keptAgain = KeptFiles(fresh);
    std::vector<std::string> names, namesAgain;
    for (const auto& [name, contents] : kept)
        names.push_back(name);
    for (const auto& [name, contents] : keptAgain)
        namesAgain.push_back(name);
    ASSERT_EQ(names, namesAgain);
    EXPECT_EQ(kept.count("config/tessaly/user-defaults"), 1u);
    for (const auto& [name, contents] : kept)
        EXPECT_TRUE(contents == keptAgain.at(name)) << name << " differs:\n" << contents << "\n" << keptAgain.at(name);

    // The workshop scene's probe, in the same data folder, continues the saved game and logs the battle's
    // result as the store read it back from the file: won, the first mission's entry, not yet shown, with the
    // 95 points the battle's gauge carried (five for each of the party's seven phases, the rest earned in the fight
    // and by its goals) and the entry's reward of 30.
    const PlayerRun probe = ProbeScene("Assets/Scenes/Workshop.tessaly", state, 3);
    ASSERT_EQ(probe.exitCode, 0) << probe.output << probe.errors;
    EXPECT_EQ(Occurrences(probe.output, "could not"), 0u) << probe.output;
    EXPECT_EQ(Occurrences(probe.output, "Workshop Probe: result won First Battle 95 of 30, pending"), 1u)
        << probe.output;
}

// A save file with one byte changed: the title's load of it as it opens fails with the store's error and
// notice, and the title offers no Continue; the notice's OK closes it, and New Game and Start play the replay
// to the results screen, which saves a new game's own file, and the damaged file keeps its bytes.
TEST_F(PlayerGame, ADamagedSaveIsRefusedKeptAndANewGameStartsBesideIt)
{
    const TemporaryFolder& first = Undisturbed().state;
    ASSERT_EQ(Undisturbed().run.exitCode, 0) << Undisturbed().run.output << Undisturbed().run.errors;
    const std::vector<std::string> saves = SaveFiles(first);
    ASSERT_EQ(saves.size(), 1u);
    std::string damaged = ReadFile(saves[0]);
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x04);

    const TemporaryFolder state;
    const std::filesystem::path placed =
        std::filesystem::path(state.Path()) / std::filesystem::relative(saves[0], first.Path());
    std::filesystem::create_directories(placed.parent_path());
    std::ofstream(placed, std::ios::binary) << damaged;
    const std::string input = m_State.Write("damaged.txt", DelayedReplay("9 touch 1 began 273.5 227.5\n"
                                                                         "10 touch 1 ended 273.5 227.5\n",
                                                                         20));
    const PlayerRun run = Play(m_Bundle, state, input, 2594);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    std::string missing;
    EXPECT_TRUE(AppearsInOrder(
        run.output,
        {"GameDataStore: could not load the save file " + placed.string() + ": its digest does not match its contents",
         "SceneLoader: loading Battle", "GameStateHub: the battle is won", "GameDataStore: saving after"},
        missing))
        << missing << "\n"
        << run.output;
    for (const char* fault : {"Exception", "not saving over"})
        EXPECT_EQ(Occurrences(run.output, fault), 0u) << fault << "\n" << run.output;
    EXPECT_EQ(ReadFile(placed.string()), damaged) << "the damaged file is kept as it was";
    const std::vector<std::string> now = SaveFiles(state);
    ASSERT_EQ(now.size(), 2u) << run.output;
    for (const std::string& file : now)
    {
        if (file == placed.string())
            continue;
        EXPECT_EQ(ReadFile(file).back(), '#') << file;
    }
}

// A folder standing where the replay's new game would keep its file (the fixed clock names it the same in
// every run): the game names it and why, leaves it as it is, and the results screen saves the game to a
// file beside it that holds all an undisturbed run's file does.
TEST_F(PlayerGame, AFolderWhereTheSaveGoesIsReportedAndTheGameSavedBesideIt)
{
    const TemporaryFolder& first = Undisturbed().state;
    ASSERT_EQ(Undisturbed().run.exitCode, 0) << Undisturbed().run.output << Undisturbed().run.errors;
    const std::vector<std::string> saves = SaveFiles(first);
    ASSERT_EQ(saves.size(), 1u);

    const TemporaryFolder state;
    const std::filesystem::path folder =
        std::filesystem::path(state.Path()) / std::filesystem::relative(saves[0], first.Path());
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "notes.txt") << "mine";
    const PlayerRun run = Play(m_Bundle, state);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    std::string missing;
    EXPECT_TRUE(AppearsInOrder(run.output,
                               {"GameDataStore: " + folder.string() + " is a folder; the game's file goes beside it",
                                "GameStateHub: the battle is won", "GameDataStore: saving after"},
                               missing))
        << missing << "\n"
        << run.output;
    for (const char* fault : {"Exception", "could not write"})
        EXPECT_EQ(Occurrences(run.output, fault), 0u) << fault << "\n" << run.output;
    EXPECT_EQ(ReadFile((folder / "notes.txt").string()), "mine");
    const std::vector<std::string> now = SaveFiles(state);
    ASSERT_EQ(now.size(), 2u) << run.output;
    const std::string& beside = now[0] == folder.string() ? now[1] : now[0];
    EXPECT_EQ(std::filesystem::path(beside).parent_path(), folder.parent_path());
    EXPECT_TRUE(ReadFile(beside) == ReadFile(saves[0])) << beside << " holds what an undisturbed run's file does";
}

// The application terminated in the middle of the battle, ten seconds into it, in the first stage's first
// round while the raiders move: the new game's file is written as it quits.
TEST_F(PlayerGame, QuittingInTheMiddleOfTheBattleSavesTheGame)
{
    const TemporaryFolder state;
    const std::string input = m_State.Write("quit.txt", DelayedReplay("", 0, 544) + "544 app terminate\n");
    const PlayerRun run = Play(m_Bundle, state, input);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    std::string missing;
    EXPECT_TRUE(AppearsInOrder(run.output,
                               {"SceneLoader: loading Battle", "GridUnit: showing move cells",
                                "applicationWillTerminate", "GameDataStore: saving after"},
                               missing))
        << missing << "\n"
        << run.output;
    EXPECT_EQ(Occurrences(run.output, "SceneLoader: loading Menu"), 0u) << "the battle was not over";
    EXPECT_EQ(Occurrences(run.output, "Exception"), 0u) << run.output;
    const std::vector<std::string> saves = SaveFiles(state);
    ASSERT_EQ(saves.size(), 1u) << run.output;
    EXPECT_EQ(ReadFile(saves[0]).back(), '#');
}

// A first launch's title screen, read back at its 45th frame (1334 × 750 pixels, 75 a unit under the ortho
// camera of size 5): the night-blue clear colour (0.08, 0.1, 0.16) in a corner and where Continue would
// stand (no save yet, so it is hidden), the slate plate (0.2, 0.26, 0.4) of New Game, three units by 0.8
// round (6, 1), inside its top-left corner, the banner's gold rule (1, 0.82, 0.4) four pixels high at
// y = 318.75, the emblem's gold core at the middle and its ember face (0.55, 0.3, 0.12) 45 pixels above
// it, outside the core's 22.6-pixel half diagonal. The camera's arcade filter halves every even row of the
// image (counted from the top), so each colour is read on an odd row and the clear colour once on an even one.
TEST_F(PlayerGame, TheTitleScreenDrawsItsBannerEmblemAndNewGameOnItsClearColour)
{
    const TemporaryFolder state;
    const std::string path = state.Path() + "/title.png";
    const PlayerRun run = RunPlayer(
        {"--bundle", m_Bundle, "--fixed-dt", "0.0333333", "--frames", "45", "--screenshot", path}, state.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    Screenshot image;
    ASSERT_NO_FATAL_FAILURE(ReadPlayerFrame(path, image));
    ExpectPixels(image,
                 {{"the clear colour", 5, 5, 20, 26, 41},
                  {"the clear colour on a scan line", 5, 6, 10, 13, 20},
                  {"no Continue plate", 1012, 201, 20, 26, 41},
                  {"the New Game plate", 1012, 275, 51, 66, 102},
                  {"the banner's rule", 300, 319, 255, 209, 102},
                  {"the emblem's core", 667, 375, 255, 209, 102},
                  {"the emblem's face", 667, 331, 140, 76, 31}},
                 1);
}
} // namespace

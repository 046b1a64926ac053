#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/Tessaly/tests/PlayerBattleReplay.h"
#include "Classes/Tessaly/tests/PlayerLaunch.h"
#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/PlayerSceneTest.h"
#include "Classes/Tessaly/tests/ReplayRuns.h"
#include "Classes/Tessaly/tests/Screenshot.h"

namespace
{
// The sample's title scene, which the sample's build does not list, played alone: the title menu, the game's
// pointer under an orthographic camera of size 5, and a web-page button of 2 units at the middle whose pick
// target sends the menu its message.
class PlayerTitle : public PlayerSceneTest
{
protected:
    PlayerTitle() : PlayerSceneTest("Assets/Scenes/Title.tessaly") {}

    PlayerRun Play(const std::string& touches)
    {
        const std::string input = m_State.Write("touches.txt", touches);
        return RunPlayer({"--bundle", m_Bundle, "--frames", "80", "--fixed-dt", "0.02", "--input", input},
                         m_State.Path());
    }
};

// The middle of the 667 x 375-point landscape view is on the button; the player logs each address it opens.
TEST_F(PlayerTitle, ATapOnTheWebPageButtonOpensItsAddressAndALongPressNothing)
{
    const std::string opened = "-> openURL(https://www.tessaly.net/)";
    const PlayerRun tap = Play("10 touch 1 began 333.5 187.5\n"
                               "12 touch 1 ended 333.5 187.5\n");
    ASSERT_EQ(tap.exitCode, 0) << tap.output << tap.errors;
    EXPECT_EQ(Occurrences(SystemLogOf(m_State), opened), 1u) << SystemLogOf(m_State);

    const PlayerRun press = Play("10 touch 1 began 333.5 187.5\n"
                                 "50 touch 1 ended 333.5 187.5\n");
    ASSERT_EQ(press.exitCode, 0) << press.output << press.errors;
    EXPECT_EQ(Occurrences(SystemLogOf(m_State), opened), 1u) << "a press held 0.8 s opens nothing";
}

// The title's camera draws through the arcade filter: every other row of the 750 at half, the bottom row (the
// image's last) at full, so the top one is dimmed. Left Alt held with S switches the filters off and the same
// background stands plain in every row.
TEST_F(PlayerTitle, TheArcadeFiltersScanLinesHalveEveryOtherRowUntilAltAndSSwitchThemOff)
{
    const std::string input = m_State.Write("keys.txt", "20 screenshot filtered\n"
                                                        "25 keyboard left alt down\n"
                                                        "26 keyboard s down\n"
                                                        "27 keyboard s up\n"
                                                        "28 keyboard left alt up\n"
                                                        "35 screenshot plain\n");
    const std::string shots = m_State.Path() + "/shots";
    const PlayerRun run = RunPlayer(
        {"--bundle", m_Bundle, "--frames", "40", "--fixed-dt", "0.02", "--input", input, "--screenshot-dir", shots},
        m_State.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    Screenshot filtered;
    Screenshot plain;
    std::string error;
    ASSERT_TRUE(ReadScreenshot(shots + "/filtered.png", filtered, error)) << error;
    ASSERT_TRUE(ReadScreenshot(shots + "/plain.png", plain, error)) << error;
    ASSERT_EQ(filtered.height, 750u);
    // The clear colour (0.08, 0.1, 0.16) in the top left corner, where nothing of the title stands.
    const int clear[3] = {20, 26, 41};
    for (uint32_t y = 0; y < 4; y++)
        for (int channel = 0; channel < 3; channel++)
        {
            const double full = clear[channel];
            EXPECT_NEAR(plain.At(10, y)[channel], full, 1) << "row " << y << " channel " << channel;
            EXPECT_NEAR(filtered.At(10, y)[channel], y % 2 == 0 ? full * 0.5 : full, 1)
                << "row " << y << " channel " << channel;
        }
}

// The game from its title with a saved game in its data folders: the committed replay's won first battle,
// or a battle left by the application's quit. Under the ortho camera of size 5 a unit is 75 pixels of the
// 1334 x 750 frame: the save screen's summary stands at the top right, five lines from 60 pixels down, its
// Play and Back plates six units right of the middle, two and a half and three and a half units down.
class PlayerSavedTitle : public GameBundleTest
{
protected:
    struct Box
    {
        const char* what;
        uint32_t left, top, right, bottom;
    };

    // The summary's lines and the two buttons, each box holding its text.
    static inline const Box kSummaryBoxes[] = {
        {"the save's name", 877, 46, 1277, 76},   {"the save's progress", 877, 97, 1277, 121},
        {"the save's date", 877, 134, 1277, 158}, {"the play time", 877, 172, 1277, 196},
        {"the save's mode", 877, 209, 1277, 233}, {"Play", 1007, 535, 1227, 590},
        {"Back", 1007, 610, 1227, 665},
    };
    // The Continue button's plate on the main screen, two units up.
    static inline const Box kContinuePlate = {"Continue", 1007, 200, 1227, 250};

    static size_t LightPixels(const Screenshot& image, const Box& box)
    {
        return CountPixels(image, box.left, box.top, box.right, box.bottom,
                           [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; });
    }
    static size_t PlatePixels(const Screenshot& image, const Box& box)
    {
        return CountPixels(image, box.left, box.top, box.right, box.bottom,
                           [](const uint8_t* p)
                           { return std::abs(p[0] - 51) < 8 && std::abs(p[1] - 66) < 8 && std::abs(p[2] - 102) < 8; });
    }

    // What the save screen shows of the save file, in the words of the game's menu texts: the new game's own
    // name (the default player name its name entry offered, which the taps keep), the mode, the stage and the battle to
    // play next, the minute of the last save and the play time.
    static std::string SummaryOf(const std::string& file)
    {
        std::map<std::string, std::string> save = SaveEntries(ReadWholeFile(file));
        const std::string stage = save["stageIndex"];
        const std::string completed = save["completedEntries" + stage + "_list"];
        int battles = 0;
        std::istringstream names(completed);
        for (std::string name; std::getline(names, name, '|');)
            battles += name.empty() ? 0 : 1;
        const int minutes = std::stoi(save["playTime"]);
        EXPECT_LT(minutes, 60) << "the summary below reads under an hour";
        return "Commander | Mode: " + save["gameMode"] + " | Stage " + stage + "  Battle " +
               std::to_string(battles + 1) + " | Saved: " + save["lastSave"].substr(0, 16) + " | Played: under an hour";
    }

    // The title's scan lines switched off (left Alt held with S), so that its plates and texts are read in their own
    // colours on every row.
    static inline const std::string kPlainTitle = "1 keyboard left alt down\n2 keyboard s down\n3 keyboard s up\n"
                                                  "3 keyboard left alt up\n";

    // Continue, then a look at the save screen, then its Play.
    PlayerRun Continue(const TemporaryFolder& state, const std::string& shots, int frames = 160)
    {
        const std::string input =
            m_State.Write("continue.txt", kPlainTitle + "4 screenshot title\n" + Tap(5, kContinue) +
                                              "40 screenshot save\n" + Tap(45, kPlay));
        return PlayReplay(m_Bundle, state, input, frames, {"--screenshot-dir", shots});
    }

    static void ExpectNoFaults(const PlayerRun& run)
    {
        EXPECT_EQ(ExceptionLines(run.output), std::vector<std::string>()) << run.output;
        for (const char* fault : {"No sprite", "is not loaded", "could not load"})
            EXPECT_EQ(Occurrences(run.output, fault), 0u) << fault << "\n" << run.output;
    }

    // A new game's first battle played to a quit 220 frames after its stage panel, in the party's second round,
    // drawing one frame in many: the run is read by its log alone.
    void PlayToTheQuit(const TemporaryFolder& state)
    {
        const int quit = kBattleOpened + 220;
        const std::string leave = m_State.Write("leave.txt", NewBattleTaps() + EndTurns(kBattleOpened, quit) +
                                                                 std::to_string(quit) + " app terminate\n");
        const PlayerRun left = PlayReplay(m_Bundle, state, leave, quit + 100, {"--draw-frames", kReplayDrawnFrames});
        ASSERT_EQ(left.exitCode, 0) << left.output << left.errors;
        ASSERT_EQ(LinesAfter(left.output, "GameStateHub: recorded round ").size(), 1u) << left.output;
    }
};

// The won battle's save: the save screen draws its summary as the file holds it, with Play and Back labelled
// on their plates, and finds every text and sprite it asks for; Play goes on between battles, in the menu.
// A battle left by the quit: its summary likewise, and Play goes back into the battle.
TEST_F(PlayerSavedTitle, TheSaveScreenShowsTheSavedGameAndPlayGoesOnWhereItStands)
{
    const struct
    {
        const char* what;
        bool won;
        const char* scene;
        const char* notScene;
    } cases[] = {{"a won battle", true, "SceneLoader: loading Menu", "SceneLoader: loading Battle"},
                 {"a battle left by the quit", false, "SceneLoader: loading Battle", "SceneLoader: loading Menu"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const TemporaryFolder state;
        if (c.won)
        {
            ASSERT_TRUE(StartAfterReplay("first-battle", m_Bundle, state));
        }
        else
            PlayToTheQuit(state);
        const std::vector<std::string> saves = SaveFilesUnder(state);
        ASSERT_EQ(saves.size(), 1u);
        const std::string summary = SummaryOf(saves[0]);

        const std::string shots = (std::filesystem::path(state.Path()) / "shots").string();
        const PlayerRun run = Continue(state, shots);
        ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
        ExpectNoFaults(run);
        EXPECT_EQ(LinesAfter(run.output, "TitleMenu: the save screen shows "), std::vector<std::string>{summary});
        std::string missing;
        EXPECT_TRUE(AppearsInOrder(run.output, {"TitleMenu: the save screen shows ", c.scene}, missing))
            << missing << "\n"
            << run.output;
        EXPECT_EQ(Occurrences(run.output, c.notScene), 0u) << run.output;

        Screenshot title, screen;
        ReadPlayerFrame(shots + "/title.png", title);
        ReadPlayerFrame(shots + "/save.png", screen);
        EXPECT_GT(PlatePixels(title, kContinuePlate), 5000u) << "Continue is offered";
        for (const Box& box : kSummaryBoxes)
            EXPECT_GT(LightPixels(screen, box), 40u) << box.what << " is drawn";
    }
}

// Two saves: the save screen shows the first and a button for each, the shown one marked; a tap on the
// second's button shows it and marks it instead. Looking at them writes neither, the quit on the title
// included.
TEST_F(PlayerSavedTitle, EachSaveHasAButtonThatShowsItAndShowingWritesNothing)
{
    const TemporaryFolder state;
    PlayToTheQuit(state);
    const std::vector<std::string> saves = SaveFilesUnder(state);
    ASSERT_EQ(saves.size(), 1u);
    const std::filesystem::path second = std::filesystem::path(saves[0]).replace_extension("").string() + "1.sav";
    std::filesystem::copy_file(saves[0], second);
    const std::string bytes = ReadWholeFile(saves[0]);

    const std::string shots = (std::filesystem::path(state.Path()) / "shots").string();
    const std::string input = m_State.Write("second.txt", kPlainTitle + Tap(5, kContinue) + "40 screenshot first\n" +
                                                              Tap(45, "528.5 153.75") + "60 screenshot second\n");
    const PlayerRun run = PlayReplay(m_Bundle, state, input, 70, {"--screenshot-dir", shots});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    ExpectNoFaults(run);
    EXPECT_EQ(LinesAfter(run.output, "TitleMenu: the save screen shows ").size(), 2u) << run.output;

    // The marked button is orange, the other blue, each with its number on it.
    const Box buttons[] = {{"the first save's button", 892, 286, 982, 330}, {"the second's", 1012, 286, 1102, 330}};
    auto orange = [](const Screenshot& image, const Box& box)
    {
        return CountPixels(image, box.left, box.top, box.right, box.bottom,
                           [](const uint8_t* p)
                           { return std::abs(p[0] - 140) < 8 && std::abs(p[1] - 77) < 8 && std::abs(p[2] - 31) < 8; });
    };
    Screenshot first, shown;
    ReadPlayerFrame(shots + "/first.png", first);
    ReadPlayerFrame(shots + "/second.png", shown);
    EXPECT_GT(orange(first, buttons[0]), 1000u);
    EXPECT_EQ(orange(first, buttons[1]), 0u);
    EXPECT_EQ(orange(shown, buttons[0]), 0u);
    EXPECT_GT(orange(shown, buttons[1]), 1000u);
    for (const Box& box : buttons)
        EXPECT_GT(LightPixels(shown, box), 20u) << box.what << " is numbered";
    for (const std::string& file : {saves[0], second.string()})
        EXPECT_EQ(ReadWholeFile(file), bytes) << file << " is written again";
}

// A save file with one byte changed: the title tells it as it opens (its notice names the file and why), offers
// no Continue, and the notice's OK closes it, back on the title; the file keeps its bytes, then and after a
// new game is saved beside it.
TEST_F(PlayerSavedTitle, ADamagedSaveIsToldOnTheTitleWhichOffersNoContinueAndKeepsTheFile)
{
    const TemporaryFolder state;
    PlayToTheQuit(state);
    const std::vector<std::string> saves = SaveFilesUnder(state);
    ASSERT_EQ(saves.size(), 1u);
    std::string damaged = ReadWholeFile(saves[0]);
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x04);
    std::ofstream(saves[0], std::ios::binary | std::ios::trunc) << damaged;

    const std::string shots = (std::filesystem::path(state.Path()) / "shots").string();
    const std::string input =
        m_State.Write("damaged.txt", "4 screenshot notice\n" + Tap(5, kContinue) + Tap(9, "273.5 227.5") +
                                         "20 screenshot title\n" + Tap(25, kNewGame) + Tap(32, kStart));
    const PlayerRun run = PlayReplay(m_Bundle, state, input, 120, {"--screenshot-dir", shots});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(Occurrences(run.output, "GameDataStore: could not load the save file " + saves[0] +
                                          ": its digest does not match its contents"),
              1u)
        << run.output;
    EXPECT_EQ(Occurrences(run.output, "TitleMenu: the save screen shows "), 0u) << "Continue is not there to tap";
    EXPECT_EQ(Occurrences(run.output, "SceneLoader: loading NewGame"), 1u) << "the new game starts";
    EXPECT_EQ(ReadWholeFile(saves[0]), damaged) << "the damaged file is kept as it was";
    EXPECT_EQ(SaveFilesUnder(state).size(), 2u) << "the new game's file stands beside it";

    // The notice over the title, and the title again once it is closed: no Continue either time.
    Screenshot notice, title;
    ReadPlayerFrame(shots + "/notice.png", notice);
    ReadPlayerFrame(shots + "/title.png", title);
    const Box dialog = {"the notice's text", 440, 310, 894, 380};
    EXPECT_GT(LightPixels(notice, dialog), 400u) << "the notice tells the file and why";
    EXPECT_EQ(LightPixels(title, dialog), 0u) << "OK closed the notice";
    for (const Screenshot* frame : {&notice, &title})
        EXPECT_EQ(PlatePixels(*frame, kContinuePlate), 0u) << "no Continue is offered";
}
} // namespace

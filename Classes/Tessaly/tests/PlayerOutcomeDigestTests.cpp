#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Tessaly/tests/PlayerBattleReplay.h"
#include "Classes/Tessaly/tests/PlayerLaunch.h"
#include "Classes/Tessaly/tests/ReplayRuns.h"
#include "Classes/Tessaly/tests/Screenshot.h"

namespace
{
using Digest = std::vector<std::pair<std::string, std::string>>;

// A committed replay, the frames it is played for, the digest its run is compared with (its name's), the
// screenshot that shows the results screen it passes (none for a replay that passes none), for a replay that ends with
// an item worn, that item and the member that wears it in the saved game, for a replay that plays a duel, how the
// duel ends, and whether it draws every frame. The others draw one frame in kReplayDrawnFrames and those they name:
// their digests, the same as every frame drawn gives, are what shows that a frame left undrawn changes nothing the
// game sees. The whole campaign draws each one, so that every screen of the game is drawn each frame in one run.
struct ReplayCase
{
    const char* name;
    int frames;
    const char* resultsShot;
    const char* wornItem = nullptr;
    int wearer = -1;
    const char* duelEnd = nullptr;
    bool everyFrameDrawn = false;
};

// The first battle from the title to its results; the same battle (the same taps) on to the menu, into the shop to buy
// a chart, back to the menu and out to the title; a party that only passes, which loses, then retries the battle from
// its record and wins it, and the same lost battle left for the menu from its results; the first battle with the
// opening's question answered the other way; the same battle on to
// the letter it brings, the ward crafted, worn and an upgrade bought; a new game through every choice of its set-up,
// then the same battle and the helm bought and worn from the team screen; the same battle on to the menu's duel, won,
// and lost by a fighter that guards at its last fall and never taps in the gold; after the menu's replay, the
// campaign's second battle and the Old Keep's dialogue, and that battle won with the vanguard's own actions, and won
// again with a team strike that the four others join by standing ready and its finisher, and won again with each
// member's second own action; after the
// first of them, the Keep lost by a party that only passes, and the Keep won by taps against its castellan with the
// party's further actions, and won again by taps that hurt the castellan past its first health band, where its
// shockwave summons, and won again by the same taps up to strikes that take the castellan past both bands in one
// round, where it changes into the tyrant, who scatters skulkers and devours a wounded one, and won again with each
// member's own leftmost action, and won again by one whose dash leaves a thrall wounded, so that it tramples a member
// and leaves the battle, and played as far as its first raider's fall, which drops an item; the whole campaign from a
// new game through the four battles and the duel to the ending and the title's parade; the same campaign as far as the
// menu after the Old Keep, and after that the Shifting Marsh lost by a party that only passes, and lost by one that
// passes but for two strikes that hurt raiders past their health bands, and lost by one that passes but for a strike
// that hurts the warlord past the band where it calls its warband, and by the same but for a member's step first, and
// by the same on to strikes on the warband and the warlord that reach their further bands, and by one that strikes the
// reaver the drummer calls, which answers with its fury and its twin curse, and by one that rallies there and strikes
// with the actions the bars then show, and by one that rallies before the warhorn and wears a reaver and the drummer of
// the warband down to where they burden themselves, and won by one that rallies there and strikes the warlord past a
// third of its health in one round, where it calls its levy of heralds, whose lancers and witches play their own
// strikes, wards and mends, and won by the same on to a strike that leaves a herald at half its health, where it calls
// a warden, whose blows, sweeps, pulls and moves and its caller's summons play, and lost by one that strikes the hexer
// down after the levy and then the warlord into its slam's band and its aura's, and lost by one that strikes a lancer
// of the levy to half its health, where it calls a sentinel with its gifts and stance, which calls a hexlord whose
// quake, afflictions, surge, orb, horde, bogling and shift play, and lost so again by one that first looks at the
// sentinel's gifts in the target panel, and won by one that buys the war
// hammer and the balm bag in the shop, wears them and strikes, heals, gathers and swaps with the actions they grant,
// and won by one that buys the war standard in the shop and leads team strikes that three members standing ready
// join, charges, leaps, takes and leaves a stance and walks the units into its lines, and won by one that buys the
// wyrm horn on the shop's second page and jabs, blows, tends, blinks and channels a barrage with it while its echo
// and meter reactions answer its wearer's team strike, fellings, walk, turns and standing ready, and won so again on
// through the after-battle screens to the menu of the fifth stage, after which the Sea Keep is held by a party that
// only passes while a grunt runs off through the keep's door, the tide holds and frees another and the party stands
// hale again, and won by one that wears two zeal bells, whose reactions answer a member springing off their wearer,
// a joint assault their wearer joins and a blow that fells their wearer with more than he has left; after the menu's
// replay, the fighter's gloves crafted and worn on its equipment screen, which shows no results screen; after the
// menu's replay too, boots tempered on the workshop's items page, the salvage bench's two pages, and the workshop's
// first-visit hint, which the first tap closes and the opened workbench keeps away; after the second
// battle, the workshop's starter pack bought twice and refused a third time for want of coins; the battle and the
// letter on to the ward crafted and worn from the workshop's own equip dialog; after the replay that buys the forge,
// the whetstone that the forge offers bought among the improvements, and an upgrade's row held down and let go;
// after the ward's replay, the letter's charm taken
// apart on the salvage bench, the open letter's body
// dragged and thrown in the mail room, the options set and closed, and their Apply at another screen size; after the
// menu's replay, the title's filter switched off by its keys and the Narrow Pass lost by a party that a pad's buttons
// stand ready, the title's save screen paged and its delete question cancelled, its web page and its quit question,
// cancelled and then answered, and the title's questions answered by the Escape key and a pad's buttons, whose save the
// pad plays before it is unplugged; after the menu's replay, the battle's pause menu opened and closed by its button
// and the Escape key, its quit and to-title questions refused, its options opened and closed, the battle left for the
// menu and a second one left for the title, and after that the game quit from the pause menu of a battle, whose next
// launch goes straight back into the round under way and wins the battle as the campaign's replay does, and the Pass
// quit so in the second round of its second stage, whose next launch wins it the same way, its vigil kept; after the
// menu's replay too, the Pass's turn handed from member to member by the Tab key, a pad's shoulders and taps on the
// turn order's entries, and the battle left for the menu; after the new game's replay, the team screen's statistics
// and equipment pages for two members and two of their slots; after the
// menu's replay too, the pause menu over the shop, whose questions ask to save first while changes are unsaved, saving
// by its notice, and after that the game quit from it, saved first; and the first battle won again, on to the pause
// menu over the stage clear, whose questions are refused and whose Leave goes to the title; after the replay that buys
// the forge, the stage's battles looked over, their start refused while a letter waits and the pass started once it is
// read; after the menu's replay, the battles' refusal closed and the screen left for the menu; and from a first
// launch, the opening that the title's new-game panel shows, its card and slides turned by taps on to the title
// again, and its Skip; after the menu's replay, a second game begun beside the saved one and its leader screen
// looked over, and after that the save screen's two games paged, picked, the older one deleted and the other played;
// after the menu's replay too, a finger sliding off the menu's buttons, the options set by a pad's stick and closed
// by Escape; and after the pass's replay, the Keep's dialogue hurried by taps while its lines are typed.
const ReplayCase kReplays[] = {{"first-battle", 2735, "results"},
                               {"menu-shop", 3285, "results"},
                               {"defeat", 2904, "lost"},
                               {"defeat-menu", 1930, "lost"},
                               {"choice-other", 2735, "results"},
                               {"workshop-craft", 3665, "results", "Equipment-AnyMember-Ward", 0},
                               {"new-game", 3779, "results", "Equipment-AnyMember-Helm", 0},
                               {"duel", 4016, "results", nullptr, -1, "won"},
                               {"duel-lost", 5296, "results", nullptr, -1, "lost"},
                               {"campaign-battles", 5902, "pass-results"},
                               {"pass-vanguard", 5888, "pass-vanguard-results"},
                               {"pass-finale", 5948, "pass-finale-results"},
                               {"pass-arts", 5118, "pass-arts"},
                               {"keep-lost", 2844, "keep-lost"},
                               {"keep-boss", 8854, "keep-boss"},
                               {"keep-blast", 5154, "keep-blast"},
                               {"keep-withdraw", 8186, "keep-withdraw"},
                               {"keep-tyrant", 8976, "keep-tyrant"},
                               {"keep-arts", 8154, "keep-arts"},
                               {"keep-trample", 5504, "keep-trample"},
                               {"keep-drop", 2842, nullptr},
                               {"keep-watch", 6910, "keep-watch"},
                               {"campaign", 23224, "results", "Equipment-AnyMember-Ward", 0, "won", true},
                               {"campaign-keep", 11226, "results", "Equipment-AnyMember-Ward", 0},
                               {"marsh-lost", 2320, "marsh-lost"},
                               {"marsh-bands", 2770, "marsh-bands"},
                               {"marsh-warband", 3460, "marsh-warband"},
                               {"marsh-warband-flank", 3960, "marsh-warband-flank"},
                               {"marsh-warband-bands", 7060, "marsh-warband-bands"},
                               {"marsh-reaver", 6060, "marsh-reaver"},
                               {"marsh-rally", 7460, "marsh-rally"},
                               {"marsh-burden", 4860, "marsh-burden"},
                               {"marsh-levy", 6132, "marsh-levy-clear"},
                               {"marsh-warden", 9360, "marsh-warden-results"},
                               {"marsh-aura", 5510, "marsh-aura-lost"},
                               {"marsh-sentinel", 7360, "marsh-sentinel-end"},
                               {"marsh-gifts", 7440, "marsh-gifts-end"},
                               {"marsh-arms", 12378, "marsh-arms-results", "Equipment-AnyMember-Warhammer", 1},
                               {"marsh-standard", 12540, "standard-results", "Equipment-AnyMember-Warstandard", 1},
                               {"marsh-horn", 6780, "horn-results", "Equipment-AnyMember-Wyrmhorn", 1},
                               {"campaign-marsh", 6985, "horn-results", "Equipment-AnyMember-Wyrmhorn", 1},
                               {"sea-keep", 4965, "sea-results"},
                               {"sea-keep-lost", 3724, "sea-lost"},
                               {"sea-keep-answers", 5945, "answers-results"},
                               {"fighter", 410, nullptr, "Keepsake-IronGloves", 0},
                               {"workshop-items", 570, nullptr},
                               {"salvage", 310, nullptr},
                               {"workshop-packs", 540, nullptr},
                               {"workshop-hint", 350, nullptr},
                               {"salvage-dismantle", 330, nullptr},
                               {"title-quit", 290, nullptr},
                               {"opening", 410, nullptr},
                               {"workshop-equip", 3496, "results", "Equipment-AnyMember-Ward", 0},
                               {"improvement", 270, nullptr},
                               {"upgrades-press", 230, nullptr},
                               {"improvements-locked", 290, nullptr},
                               {"mail-scroll", 380, nullptr},
                               {"options", 400, nullptr},
                               {"options-apply", 350, nullptr},
                               {"options-language", 690, nullptr},
                               {"team-setup", 480, nullptr},
                               {"pad-pass", 1818, "pad-lost-results"},
                               {"pad-title", 340, nullptr},
                               {"pause-leave", 900, nullptr},
                               {"pause-quit", 280, nullptr},
                               {"pause-resume", 3954, "resume-results"},
                               {"pass-quit", 3308, nullptr},
                               {"pass-resume", 1126, "pass-resumed-results"},
                               {"battle-switch", 740, nullptr},
                               {"team-pages", 410, nullptr},
                               {"pause-shop", 500, nullptr},
                               {"pause-shop-quit", 200, nullptr},
                               {"pause-results", 3016, "results"},
                               {"episodes-start", 1010, nullptr},
                               {"episodes-unread", 430, nullptr},
                               {"second-game", 350, nullptr},
                               {"two-saves", 310, nullptr},
                               {"options-pad", 460, nullptr},
                               {"keep-hurry", 840, nullptr}};

std::string DigestPath(const ReplayCase& replay)
{
    return (std::filesystem::path(TESSALY_CONTENT_DIR) / "../Classes/Tessaly/tests/fixtures" /
            (std::string(replay.name) + "-digest.txt"))
        .lexically_normal()
        .string();
}

// "field = value" lines; '#' starts a comment line.
Digest ReadDigest(const std::string& text)
{
    Digest digest;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
    {
        const size_t equals = line.find(" = ");
        if (line.empty() || line[0] == '#' || equals == std::string::npos)
            continue;
        digest.emplace_back(line.substr(0, equals), line.substr(equals + 3));
    }
    return digest;
}

// What the run did and ends with: how the battle ended (and a duel); the battle's record in the order its
// rules acted (each action used, each reaction started, each hit and heal with the health left, each effect
// put on and taken off), so that a changed rule shows first where it first acted; each unit on the board and
// each goal as the battle's end logs them; the save file's length and hash; and the hash of each named
// screenshot's pixels, in name order.
Digest OutcomeOf(const ReplayCase& replay, const PlayerRun& run, const TemporaryFolder& state, const std::string& shots,
                 std::string& error)
{
    Digest digest;
    digest.emplace_back("frames", std::to_string(replay.frames));
    const bool won = Occurrences(run.output, "GameStateHub: the battle is won") > 0;
    const bool lost = Occurrences(run.output, "GameStateHub: the battle is lost") > 0;
    // A battle lost and retried logs both ends.
    digest.emplace_back("outcome", won && lost ? "lost, then won" : won ? "won" : lost ? "lost" : "unfinished");
    // A replay that plays a duel names how it ended too.
    if (Occurrences(run.output, "DuelScreen: the duel is won") > 0)
        digest.emplace_back("duel", "won");
    else if (Occurrences(run.output, "DuelScreen: the duel is lost") > 0)
        digest.emplace_back("duel", "lost");
    // "action: unit 5 Elm uses Strike (FixedStrikeAction) at (4, 1) on unit 8 Grunt"
    for (const std::string& line : LinesAfter(run.output, "BattleRecord: "))
    {
        const size_t colon = line.find(": ");
        if (colon != std::string::npos)
            digest.emplace_back(line.substr(0, colon), line.substr(colon + 2));
    }
    for (const std::string& line : LinesAfter(run.output, "GameStateHub: at the end, "))
    {
        // "unit 5 Elm on cell (4, 1) with 40 of 40", "goal 1 of stage 1 (NoPartyDefeat) completed"
        const bool unit = line.rfind("unit ", 0) == 0;
        const size_t cut = unit ? line.find(" on cell ") : line.find(" (");
        if (cut == std::string::npos)
            continue;
        digest.emplace_back(line.substr(0, cut), line.substr(cut + (unit ? 9 : 1)));
    }
    const std::vector<std::string> saves = SaveFilesUnder(state);
    digest.emplace_back("save files", std::to_string(saves.size()));
    if (saves.size() == 1)
    {
        const std::string bytes = ReadWholeFile(saves[0]);
        digest.emplace_back("save bytes", std::to_string(bytes.size()));
        digest.emplace_back("save fnv1a64", Fnv1a64Text(bytes));
    }
    std::vector<std::string> names;
    if (std::filesystem::exists(shots))
        for (const auto& entry : std::filesystem::directory_iterator(shots))
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
    {
        Screenshot image;
        if (!ReadScreenshot(shots + "/" + name + ".png", image, error))
            return {};
        digest.emplace_back("screenshot " + name, std::to_string(image.width) + "x" + std::to_string(image.height) +
                                                      " " +
                                                      Fnv1a64Text(std::string(image.rgba.begin(), image.rgba.end())));
    }
    return digest;
}

// The results screen's four lines as the player reads them: centred one unit apart from 2.5 units above the
// middle under its camera of size 5 (a tenth of the height a unit), the heading gold, the others near white,
// and nothing but the clear colour (0.08, 0.1, 0.16) half a unit between the first two.
void ExpectResultsLinesDrawn(const Screenshot& image)
{
    const auto unitsUp = [&](double units) { return static_cast<uint32_t>(image.height * (0.5 - units / 10)); };
    const auto isClear = [](const uint8_t* p) { return p[0] <= 21 && p[1] <= 27 && p[2] <= 42 && p[2] >= 39; };
    for (uint32_t x = 0; x < image.width; x++)
        ASSERT_TRUE(isClear(image.At(x, unitsUp(2)))) << "column " << x << " between the heading and the outcome";
    const double lines[] = {2.5, 1.5, 0.5, -0.5};
    for (double line : lines)
    {
        size_t bright = 0;
        bool gold = false;
        for (uint32_t y = unitsUp(line + 0.25); y <= unitsUp(line - 0.25); y++)
            for (uint32_t x = image.width / 2 - image.height * 2 / 5; x < image.width / 2 + image.height * 2 / 5; x++)
            {
                const uint8_t* p = image.At(x, y);
                bright += p[0] >= 200 ? 1 : 0;
                gold = gold || (p[0] >= 230 && p[1] >= 190 && p[1] <= 230 && p[2] <= 140);
            }
        EXPECT_GE(bright, 200u) << "the line " << line << " units up draws no readable text";
        EXPECT_EQ(gold, line == 2.5) << "only the heading, " << line << " units up, is gold";
    }
}

// The owners of every item of the name in the saved inventory ("name+remaining:10+owner:0+level:1|...").
std::vector<int> OwnersIn(const std::string& inventory, const std::string& item)
{
    std::vector<int> owners;
    std::istringstream entries(inventory);
    for (std::string entry; std::getline(entries, entry, '|');)
    {
        const size_t owner = entry.find("+owner:");
        if (entry.rfind(item + "+", 0) == 0 && owner != std::string::npos)
            owners.push_back(std::stoi(entry.substr(owner + 7)));
    }
    return owners;
}

std::string DigestText(const ReplayCase& replay, const Digest& digest)
{
    std::string text =
        std::string("# The outcome of content/replays/") + replay.name +
        ".txt played for its frames on the fixed clock\n"
        "# (PlayerOutcomeDigest in Classes/Tessaly/tests). After a change to the replay, the content, the\n"
        "# battle rules or the pictures, `make digest` writes it again.\n";
    for (const auto& [field, value] : digest)
        text += field + " = " + value + "\n";
    return text;
}

class PlayerOutcomeDigest : public testing::TestWithParam<ReplayCase>
{
};

// Each committed replay played through, with the screenshots it names, ends as its committed digest says:
// the first field that differs is named. Each passes the first battle's results screen, whose lines must be
// drawn. TESSALY_WRITE_DIGEST=1 (make digest) writes the run's digest in its place instead.
TEST_P(PlayerOutcomeDigest, TheReplayEndsWithTheCommittedOutcome)
{
    const ReplayCase& replay = GetParam();
    const TemporaryFolder files;
    std::string error;
    const std::string bundle = BuildGameBundle(files, error);
    ASSERT_FALSE(bundle.empty()) << error;
    // A replay after another plays on from the data folders that one's run left, kept from its own test.
    ForgetReplayRun(replay.name);
    const TemporaryFolder state;
    const std::string before = ReplayPlayedBefore(replay.name);
    if (!before.empty())
    {
        ASSERT_TRUE(StartAfterReplay(before, bundle, state));
    }
    const std::string shots = files.Path() + "/shots";
    const PlayerRun run =
        PlayReplay(bundle, state, CommittedReplay(replay.name), replay.frames,
                   {"--screenshot-dir", shots, "--draw-frames", replay.everyFrameDrawn ? "1" : kReplayDrawnFrames});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    KeepReplayRun(replay.name, state, run);
    EXPECT_EQ(ExceptionLines(run.output + run.errors), std::vector<std::string>()) << run.output << run.errors;
    // Every sound the replay plays has its clip: a person hears each action, never a silence in its place.
    EXPECT_EQ(LinesAfter(run.output, "GameAudio: no clip named "), std::vector<std::string>()) << run.output;
    // An ending that fades out goes on to its epilogue entry; the screen names one that does not load.
    EXPECT_EQ(Occurrences(run.output + run.errors, "EndingScreen: the entry "), 0u) << run.output << run.errors;
    const Digest digest = OutcomeOf(replay, run, state, shots, error);
    ASSERT_FALSE(digest.empty()) << error;
    if (replay.resultsShot != nullptr)
    {
        Screenshot results;
        ASSERT_TRUE(ReadScreenshot(shots + "/" + replay.resultsShot + ".png", results, error)) << error;
        ExpectResultsLinesDrawn(results);
    }
    // A digest written again over a run that went wrong hides it: what the replay is for is checked apart.
    if (replay.wornItem != nullptr)
    {
        const std::vector<std::string> saves = SaveFilesUnder(state);
        ASSERT_EQ(saves.size(), 1u);
        EXPECT_EQ(OwnersIn(SaveEntries(ReadWholeFile(saves[0]))["profileInventory"], replay.wornItem),
                  std::vector<int>{replay.wearer})
            << replay.wornItem << " is not worn as the replay leaves the game";
    }
    if (replay.duelEnd != nullptr)
    {
        ASSERT_GT(Occurrences(run.output, std::string("DuelScreen: the duel is ") + replay.duelEnd), 0u)
            << replay.name << ".txt does not play its duel to its end: the duel is never " << replay.duelEnd;
    }

    const std::string expectedPath = DigestPath(replay);
    const char* write = std::getenv("TESSALY_WRITE_DIGEST");
    if (write != nullptr && std::string(write) == "1")
    {
        std::ofstream(expectedPath, std::ios::binary) << DigestText(replay, digest);
        GTEST_SKIP() << "wrote " << expectedPath;
    }
    const Digest expected = ReadDigest(ReadWholeFile(expectedPath));
    ASSERT_FALSE(expected.empty()) << expectedPath << " holds no digest; make digest writes it";
    for (size_t i = 0; i < std::max(expected.size(), digest.size()); i++)
    {
        const std::string want = i < expected.size() ? expected[i].first + " = " + expected[i].second : "nothing";
        const std::string got = i < digest.size() ? digest[i].first + " = " + digest[i].second : "nothing";
        const std::string field = i < expected.size() ? expected[i].first : digest[i].first;
        ASSERT_EQ(got, want) << "the first field that differs is \"" << field << "\" (field " << i + 1
                             << " of the digest); make digest writes the run's digest";
    }
}

INSTANTIATE_TEST_SUITE_P(Replays, PlayerOutcomeDigest, testing::ValuesIn(kReplays),
                         [](const testing::TestParamInfo<ReplayCase>& info)
                         {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Every committed replay has its row of the table, as has each replay one plays after: a replay without one is
// never played (its ctest entry selects no test), and one after a replay without one cannot start.
TEST(PlayerOutcomeDigestTable, EveryCommittedReplayHasItsRow)
{
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TESSALY_CONTENT_DIR) + "/replays"))
    {
        if (entry.path().extension() != ".txt")
            continue;
        const std::string name = entry.path().stem().string();
        EXPECT_GT(CommittedReplayFrames(name), 0) << name << ".txt has no row in the digest test's table";
        const std::string before = ReplayPlayedBefore(name);
        if (!before.empty())
        {
            EXPECT_GT(CommittedReplayFrames(before), 0)
                << name << ".txt plays after " << before << ".txt, which has none";
        }
    }
    for (const ReplayCase& replay : kReplays)
        EXPECT_TRUE(std::filesystem::exists(CommittedReplay(replay.name))) << replay.name << ".txt is no replay";
}
} // namespace

int CommittedReplayFrames(const std::string& name)
{
    for (const ReplayCase& replay : kReplays)
        if (name == replay.name)
            return replay.frames;
    return 0;
}

namespace
{
// A screenshot line writes the frame as it was presented at the end of its frame: the one named at the last
// frame is the picture --screenshot keeps of it. A folder not there yet is made. Without --screenshot-dir the
// lines are passed by: no picture, no line.
TEST(PlayerReplayScreenshots, ALineWritesItsFramePictureIntoTheFolderAndIsPassedByWithoutOne)
{
    const TemporaryFolder files;
    std::string error;
    const std::string bundle = BuildGameBundle(files, error);
    ASSERT_FALSE(bundle.empty()) << error;
    const std::string replay = files.Write("shots.txt", "2 screenshot early\n45 screenshot title\n");
    const std::string shots = files.Path() + "/made/shots";
    const std::string last = files.Path() + "/last.png";
    const TemporaryFolder state;
    const PlayerRun run = PlayReplay(bundle, state, replay, 45, {"--screenshot-dir", shots, "--screenshot", last});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    std::string missing;
    EXPECT_TRUE(AppearsInOrder(run.output,
                               {"-> frame 2: screenshot early in " + shots + "/early.png",
                                "-> frame 45: screenshot title in " + shots + "/title.png", "-> 45 frames ran"},
                               missing))
        << missing << "\n"
        << run.output;
    Screenshot named;
    Screenshot kept;
    ASSERT_TRUE(ReadScreenshot(shots + "/title.png", named, error)) << error;
    ASSERT_TRUE(ReadScreenshot(last, kept, error)) << error;
    EXPECT_EQ(named.width, kept.width);
    EXPECT_TRUE(named.rgba == kept.rgba) << "the named frame is the last one presented";
    EXPECT_TRUE(std::filesystem::exists(shots + "/early.png"));

    const TemporaryFolder plain;
    const PlayerRun without = PlayReplay(bundle, plain, replay, 45);
    ASSERT_EQ(without.exitCode, 0) << without.output << without.errors;
    EXPECT_EQ(Occurrences(without.output, "screenshot"), 0u) << without.output;
}
} // namespace

namespace
{
// Drawing one frame in many draws the frames the input names and the last one as every frame drawn does: each
// picture the run writes is the same, byte for byte, and so is what the run logs of them.
TEST(PlayerReplayScreenshots, TheNamedAndLastFramesAreDrawnAsWhenEveryFrameIs)
{
    const TemporaryFolder files;
    std::string error;
    const std::string bundle = BuildGameBundle(files, error);
    ASSERT_FALSE(bundle.empty()) << error;
    // The title, its new-game panel, and the new game's set-up as the last frame.
    const std::string replay =
        files.Write("shots.txt", "4 screenshot title\n" + Tap(5, kNewGame) + "11 screenshot panel\n" + Tap(12, kStart));
    const auto play = [&](const char* which, std::vector<Screenshot>& pictures)
    {
        const std::string shots = files.Path() + "/every-" + which;
        const std::string last = shots + "/last.png";
        const TemporaryFolder state;
        const PlayerRun run = PlayReplay(bundle, state, replay, 50,
                                         {"--screenshot-dir", shots, "--screenshot", last, "--draw-frames", which});
        ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
        std::string missing;
        EXPECT_TRUE(AppearsInOrder(run.output,
                                   {"-> frame 4: screenshot title in " + shots + "/title.png",
                                    "-> frame 11: screenshot panel in " + shots + "/panel.png",
                                    "-> 50 frames ran; the last frame is in " + last},
                                   missing))
            << missing << "\n"
            << run.output;
        for (const char* name : {"title", "panel", "last"})
        {
            Screenshot picture;
            ASSERT_TRUE(ReadScreenshot(shots + "/" + name + ".png", picture, error)) << error;
            pictures.push_back(picture);
        }
    };
    std::vector<Screenshot> every;
    std::vector<Screenshot> named;
    ASSERT_NO_FATAL_FAILURE(play("1", every));
    ASSERT_NO_FATAL_FAILURE(play("100", named));
    ASSERT_EQ(every.size(), named.size());
    for (size_t i = 0; i < every.size(); i++)
    {
        EXPECT_EQ(named[i].width, every[i].width) << i;
        EXPECT_TRUE(named[i].rgba == every[i].rgba) << "picture " << i << " differs when one frame in 100 is drawn";
    }
    EXPECT_FALSE(every[0].rgba == every[1].rgba || every[1].rgba == every[2].rgba)
        << "the pictures look alike, so would not show a frame left undrawn";
}
} // namespace

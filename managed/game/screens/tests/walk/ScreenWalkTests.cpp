#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "managed/game/screens/tests/walk/ScreenWalk.h"

namespace
{
using screenwalk::Walk;
using screenwalk::WalkFault;
using screenwalk::WalkOptions;

// A fault the walk must report: its kind, and parts of its screen, control and detail.
struct ExpectedFault
{
    const char* kind;
    const char* screen;
    const char* control;
    const char* detail;
};

WalkOptions FixtureWalk()
{
    WalkOptions options;
    options.walker = TESSALY_SCREEN_WALKER;
    options.bundle = TESSALY_WALK_FIXTURE;
    options.scene = "WalkScreens";
    return options;
}

// The sample game's walk, from its first scene or from a later one within its regions.
WalkOptions SampleWalk(const std::string& scene = "", const std::vector<std::string>& within = {},
                       const std::string& stage = "")
{
    WalkOptions options;
    options.walker = TESSALY_SCREEN_WALKER;
    options.bundle = TESSALY_GAME_BUNDLE;
    options.scene = scene;
    options.within = within;
    options.stage = stage;
    return options;
}

bool Matches(const WalkFault& fault, const ExpectedFault& expected)
{
    return fault.kind == expected.kind && fault.screen.find(expected.screen) != std::string::npos &&
           fault.control.find(expected.control) != std::string::npos &&
           fault.detail.find(expected.detail) != std::string::npos;
}

std::string Describe(const ExpectedFault& expected)
{
    return std::string(expected.kind) + " on " + expected.screen + ", " + expected.control + ": " + expected.detail;
}

// Whether the walk saw a screen whose name starts so and holds the part.
bool Reached(const Walk& walk, const std::string& start, const std::string& part = "")
{
    return std::any_of(walk.screens.begin(), walk.screens.end(),
                       [&](const std::string& screen)
                       { return screen.find(start) == 0 && screen.find(part) != std::string::npos; });
}

// Every expected fault is reported and every reported fault is expected.
void ExpectFaults(const Walk& walk, const std::vector<ExpectedFault>& expected)
{
    const std::string table = walk.Table();
    for (const ExpectedFault& fault : expected)
    {
        EXPECT_TRUE(std::any_of(walk.faults.begin(), walk.faults.end(),
                                [&](const WalkFault& found) { return Matches(found, fault); }))
            << "not reported: " << Describe(fault) << "\n"
            << table;
    }
    for (const WalkFault& found : walk.faults)
    {
        EXPECT_TRUE(std::any_of(expected.begin(), expected.end(),
                                [&](const ExpectedFault& fault) { return Matches(found, fault); }))
            << "reported: " << found.kind << " on " << found.screen << ", " << found.control << ": " << found.detail;
    }
}

bool HasEdge(const Walk& walk, const std::string& from, const std::string& label, const std::string& to)
{
    return std::any_of(walk.edges.begin(), walk.edges.end(),
                       [&](const screenwalk::WalkEdge& edge)
                       {
                           return edge.to >= 0 && walk.screens[edge.from].find(from) == 0 && edge.label == label &&
                                  walk.screens[edge.to].find(to) == 0;
                       });
}

// The fixture's three screens, panels of one scene: the title's drawn button, bare collider and button whose
// click sound the bundle lacks all open the hall, whose buttons go back to the title and on to the end, where
// nothing leads on. The title also has a button whose target is missing, which logs an error, a label whose
// key one of the seven languages lacks and a sprite its atlas lacks; the drawn buttons, the key every language
// has and the atlas's own sprite are no faults. A splash comes before the title and goes on to it by itself
// after a few seconds, though it offers a skip at once: the walk waits its time out and never settles on it.
TEST(ScreenWalk, ReportsEachFaultOfTheFixtureScreensWhereItIs)
{
    const Walk walk = screenwalk::WalkScreens(FixtureWalk());
    const std::vector<ExpectedFault> expected = {
        {screenwalk::kBareCollider, "Title Panel", "Title Panel/Bare", "nothing drawn over it"},
        {screenwalk::kMissingText, "Title Panel", "Title Panel/Greeting", "the key walk_greeting of General in af"},
        {screenwalk::kMissingSprite, "Title Panel", "Title Panel/Stray Mark", "no sprite absent in the atlas Atlas"},
        {screenwalk::kMissingSound, "Title Panel", "Noisy", "the bundle has no clip ClickSoft"},
        {screenwalk::kErrorLogged, "Title Panel", "Lost", "MessageButton: no target named Nowhere"},
        {screenwalk::kDeadEnd, "End Panel", "-", "no control leads elsewhere"},
    };
    ExpectFaults(walk, expected);
    EXPECT_EQ(walk.screens.size(), 3u) << walk.Table();
    for (const char* onward : {"Onward", "Bare", "Noisy"})
        EXPECT_TRUE(HasEdge(walk, "WalkScreens: Title Panel", onward, "WalkScreens: Hall Panel")) << walk.Table();
    EXPECT_TRUE(HasEdge(walk, "WalkScreens: Hall Panel", "Back", "WalkScreens: Title Panel")) << walk.Table();
    EXPECT_TRUE(HasEdge(walk, "WalkScreens: Hall Panel", "Deeper", "WalkScreens: End Panel")) << walk.Table();
}

// A walk's edges by the names of their screens, in order.
std::vector<std::string> EdgesByName(const Walk& walk)
{
    std::vector<std::string> edges;
    for (const screenwalk::WalkEdge& edge : walk.edges)
        edges.push_back(walk.screens[edge.from] + " -" + edge.label + "-> " +
                        (edge.to < 0 ? std::string("quit") : walk.screens[edge.to]) + " x" + std::to_string(edge.taps));
    std::sort(edges.begin(), edges.end());
    return edges;
}

std::vector<WalkFault> FaultsOfKind(const Walk& walk, const std::string& kind)
{
    std::vector<WalkFault> found;
    std::copy_if(walk.faults.begin(), walk.faults.end(), std::back_inserter(found),
                 [&](const WalkFault& fault) { return fault.kind == kind; });
    return found;
}

std::vector<std::string> FaultsByName(const Walk& walk)
{
    std::vector<std::string> faults;
    for (const WalkFault& fault : walk.faults)
        faults.push_back(fault.screen + "|" + fault.control + "|" + fault.kind + "|" + fault.detail);
    std::sort(faults.begin(), faults.end());
    return faults;
}

// The parts joined are the whole walk, screen for screen, edge for edge and fault for fault.
void ExpectTheWholeWalk(const Walk& joined, const Walk& whole)
{
    EXPECT_EQ(joined.screens, whole.screens) << joined.Table();
    EXPECT_EQ(joined.walked, std::vector<bool>(whole.screens.size(), true)) << joined.Table();
    EXPECT_EQ(EdgesByName(joined), EdgesByName(whole)) << joined.Table();
    EXPECT_EQ(FaultsByName(joined), FaultsByName(whole)) << joined.Table();
}

// The fixture walked in parts, each read back from its table as the sample game's parts are: the title's, and
// going on from where it reached the hall either one part for the hall and the end or two side by side, the
// hall's and the end's, which enters through the hall without walking on from it. A part left without the end
// leaves it out; two parts walking the title walk it twice.
TEST(ScreenWalk, PartsOfTheFixtureWalkJoinToTheWholeWalk)
{
    const WalkOptions options = FixtureWalk();
    const Walk whole = screenwalk::WalkScreens(options);
    WalkOptions title = options;
    title.besides = {"WalkScreens/Hall Panel", "WalkScreens/End Panel"};
    const Walk first = screenwalk::ReadWalk(screenwalk::WalkScreens(title).Table());
    WalkOptions hall = options;
    hall.within = {"WalkScreens/Hall Panel", "WalkScreens/End Panel"};
    hall.after = &first;
    const Walk second = screenwalk::ReadWalk(screenwalk::WalkScreens(hall).Table());
    ASSERT_EQ(first.screens.size(), 2u) << first.Table();
    EXPECT_FALSE(first.walked[1]) << first.Table();
    ExpectTheWholeWalk(screenwalk::JoinWalks({first, second}), whole);

    hall.within = {"WalkScreens/Hall Panel"};
    const Walk hallOnly = screenwalk::ReadWalk(screenwalk::WalkScreens(hall).Table());
    WalkOptions end = options;
    end.within = {"WalkScreens/End Panel"};
    end.through = {"WalkScreens/Hall Panel"};
    end.after = &first;
    const Walk endOnly = screenwalk::ReadWalk(screenwalk::WalkScreens(end).Table());
    ASSERT_EQ(std::count(endOnly.walked.begin(), endOnly.walked.end(), true), 1) << endOnly.Table();
    EXPECT_TRUE(endOnly.edges.empty()) << endOnly.Table();
    ExpectTheWholeWalk(screenwalk::JoinWalks({first, hallOnly, endOnly}), whole);

    const std::vector<WalkFault> leftOut = FaultsOfKind(screenwalk::JoinWalks({first, hallOnly}), screenwalk::kLeftOut);
    ASSERT_EQ(leftOut.size(), 1u);
    EXPECT_EQ(leftOut[0].screen.rfind("WalkScreens: End Panel", 0), 0u) << leftOut[0].screen;

    const std::vector<WalkFault> twice = FaultsOfKind(screenwalk::JoinWalks({first, whole}), screenwalk::kWalkedTwice);
    ASSERT_EQ(twice.size(), 1u);
    EXPECT_EQ(twice[0].screen, whole.screens[0]);
}
} // namespace

namespace
{
// The faults the walk may find in the sample game: none, so the walk fails on every fault it finds. A fault
// found and not yet mended is listed here with its screen and control until it is.
const std::vector<ExpectedFault> kKnownFaults = {};

// The walk over every screen the sample game shows, from the title through the battle to its results and on, in
// parts that ctest runs side by side: the first walks from the title on every screen outside the later parts'
// regions, and each later part goes on from the screens of its regions that the first reached.
struct WalkPart
{
    const char* name;
    std::vector<std::string> within;
    std::vector<std::string> besides = {};
    std::vector<std::string> through = {};
};

// The battle's options and the menu's, the longest parts, each in two: the screens with the toggle on, where the
// first part reaches them, and those with it off, which the second enters through the first screen of the first's.
// The menu's options, every setting of the toggle, the difficulty and their questions, tap for tap, are the most
// visits of all.
const std::vector<WalkPart> kParts = {
    {"Opening", {}},
    {"BattleOptions", {"Battle/Options"}, {"Battle/Options [OFF]"}},
    {"BattleOptionsOff", {"Battle/Options [OFF]"}, {}, {"Battle/Options"}},
    {"Options", {"Options"}, {"Options [OFF]"}},
    {"OptionsOff", {"Options [OFF]"}, {}, {"Options"}},
    {"Team", {"Team"}},
    {"DuelAndMail", {"Duel", "MailRoom", "Fighter"}},
    {"Trade", {"Shop", "Upgrades", "Improvements", "Workshop", "Salvage"}},
};

std::string PartTable(const WalkPart& part)
{
    return std::string(TESSALY_WALK_PARTS) + "/" + part.name + ".tsv";
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WalkPartOfTheSample(const WalkPart& part)
{
    SCOPED_TRACE(part.name);
    WalkOptions options = SampleWalk();
    Walk opening;
    if (&part == &kParts.front())
    {
        for (const WalkPart& later : kParts)
            options.besides.insert(options.besides.end(), later.within.begin(), later.within.end());
    }
    else
    {
        const std::string table = ReadFile(PartTable(kParts.front()));
        ASSERT_FALSE(table.empty()) << "the first part's walk is not in " << PartTable(kParts.front());
        opening = screenwalk::ReadWalk(table);
        options.within = part.within;
        options.besides = part.besides;
        options.through = part.through;
        options.after = &opening;
    }
    std::filesystem::create_directories(TESSALY_WALK_PARTS);
    std::filesystem::remove(PartTable(part));
    const Walk walk = screenwalk::WalkScreens(options);
    const std::string table = walk.Table();
    std::cout << table;
    ExpectFaults(walk, kKnownFaults);
    EXPECT_TRUE(std::any_of(walk.walked.begin(), walk.walked.end(), [](bool walked) { return walked; })) << table;
    std::ofstream(PartTable(part)) << table;
}

// One part, the one TESSALY_WALK_PART names (ctest runs each as an entry of its own), or else each in turn.
TEST(SampleWalk, WalksItsPartOfEveryScreen)
{
    const char* name = std::getenv("TESSALY_WALK_PART");
    for (const WalkPart& part : kParts)
    {
        if (name == nullptr || part.name == std::string(name))
            WalkPartOfTheSample(part);
    }
    EXPECT_TRUE(name == nullptr || std::any_of(kParts.begin(), kParts.end(),
                                               [&](const WalkPart& part) { return part.name == std::string(name); }))
        << "no part of the walk is named " << name;
}

// The parts' walks together: every screen the sample game shows walked on by one part, from the title through
// the battle. The joined graph goes into the test's output and beside the build, where make picture draws it.
TEST(SampleWalk, PartsWalkEveryScreenOnce)
{
    std::vector<Walk> parts;
    for (const WalkPart& part : kParts)
    {
        const std::string table = ReadFile(PartTable(part));
        ASSERT_FALSE(table.empty()) << "the part " << part.name << " wrote no walk to " << PartTable(part);
        parts.push_back(screenwalk::ReadWalk(table));
    }
    const Walk walk = screenwalk::JoinWalks(parts);
    const std::string table = walk.Table();
    std::cout << table;
    std::ofstream(TESSALY_SCREEN_TABLE) << table;
    ExpectFaults(walk, kKnownFaults);
    EXPECT_TRUE(Reached(walk, "Battle")) << table;
}
} // namespace

namespace
{
// The after-battle screens, which only a won battle reaches (the whole walk's battle only passes and is lost),
// walked from their own scene: the stage clear (its notice, as no result marks the stage's end), the reward
// reveal, the slot summary and the way on, as far as the menu, which the whole walk covers.
TEST(SceneWalk, WalksTheAfterBattleScreensToTheMenu)
{
    const Walk walk = screenwalk::WalkScreens(SampleWalk("Results", {"Results"}));
    const std::string table = walk.Table();
    std::cout << table;
    ExpectFaults(walk, kKnownFaults);
    for (const char* panel : {"StageClear", "Reward", "SlotSummary", "SlotMenu"})
        EXPECT_TRUE(Reached(walk, "Results", panel)) << panel << "\n" << table;
    EXPECT_TRUE(Reached(walk, "Menu")) << table;
}
} // namespace

namespace
{
// The Old Keep's dialogue, which only a campaign won as far as the Pass reaches, walked from its own scene with
// the game in the Keep's stage: tapped on line by line, it leads into the Keep's battle, which is not walked on.
TEST(SceneWalk, WalksTheKeepsDialogueIntoItsBattle)
{
    const Walk walk = screenwalk::WalkScreens(SampleWalk("Dialogue", {"Dialogue"}, "2 Keep"));
    const std::string table = walk.Table();
    std::cout << table;
    ExpectFaults(walk, kKnownFaults);
    for (const char* screen : {"Dialogue", "Battle"})
        EXPECT_TRUE(Reached(walk, screen)) << screen << "\n" << table;
}
} // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "managed/game/screens/tests/walk/ScreenWalk.h"

namespace
{
using screenwalk::Walk;
using screenwalk::WalkFault;

// A fault the walk must report: its kind, and parts of its screen, control and detail.
struct ExpectedFault
{
    const char* kind;
    const char* screen;
    const char* control;
    const char* detail;
};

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
// has and the atlas's own sprite are no faults.
TEST(ScreenWalk, ReportsEachFaultOfTheFixtureScreensWhereItIs)
{
    const Walk walk = screenwalk::WalkScreens({TESSALY_SCREEN_WALKER, TESSALY_WALK_FIXTURE, "WalkScreens", 2, "", ""});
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

// The faults the walk may find in the sample game: none, so the walk fails on every fault it finds. A fault
// found and not yet mended is listed here with its screen and control until it is.
const std::vector<ExpectedFault> kKnownFaults = {};

// From the title, breadth-first over every screen the sample game shows, through the battle to its results and
// on. The graph goes into the test's output and beside the build, where make picture draws it.
TEST(ScreenWalk, WalksEverySampleScreenFromTheTitle)
{
    const Walk walk = screenwalk::WalkScreens({TESSALY_SCREEN_WALKER, TESSALY_GAME_BUNDLE, "", 2, "", ""});
    const std::string table = walk.Table();
    std::cout << table;
    std::ofstream(TESSALY_SCREEN_TABLE) << table;
    ExpectFaults(walk, kKnownFaults);
    EXPECT_TRUE(std::any_of(walk.screens.begin(), walk.screens.end(),
                            [](const std::string& screen) { return screen.find("Battle") == 0; }))
        << table;
}
} // namespace

namespace
{
// The after-battle screens, which only a won battle reaches (the whole walk's battle only passes and is lost),
// walked from their own scene: the stage clear (its notice, as no result marks the stage's end), the reward
// reveal, the slot summary and the way on, as far as the menu, which the whole walk covers.
TEST(ScreenWalk, WalksTheAfterBattleScreensToTheMenu)
{
    const Walk walk =
        screenwalk::WalkScreens({TESSALY_SCREEN_WALKER, TESSALY_GAME_BUNDLE, "Results", 2, "Results", ""});
    const std::string table = walk.Table();
    std::cout << table;
    ExpectFaults(walk, kKnownFaults);
    for (const char* panel : {"StageClear", "Reward", "SlotSummary", "SlotMenu"})
        EXPECT_TRUE(std::any_of(walk.screens.begin(), walk.screens.end(),
                                [&](const std::string& screen)
                                { return screen.find("Results") == 0 && screen.find(panel) != std::string::npos; }))
            << panel << "\n"
            << table;
    EXPECT_TRUE(std::any_of(walk.screens.begin(), walk.screens.end(),
                            [](const std::string& screen) { return screen.find("Menu") == 0; }))
        << table;
}
} // namespace

namespace
{
// The Old Keep's dialogue, which only a campaign won as far as the Pass reaches, walked from its own scene with
// the game in the Keep's stage: tapped on line by line, it leads into the Keep's battle, which is not walked on.
TEST(ScreenWalk, WalksTheKeepsDialogueIntoItsBattle)
{
    const Walk walk =
        screenwalk::WalkScreens({TESSALY_SCREEN_WALKER, TESSALY_GAME_BUNDLE, "Dialogue", 2, "Dialogue", "2 Keep"});
    const std::string table = walk.Table();
    std::cout << table;
    ExpectFaults(walk, kKnownFaults);
    for (const char* screen : {"Dialogue", "Battle"})
        EXPECT_TRUE(std::any_of(walk.screens.begin(), walk.screens.end(),
                                [&](const std::string& each) { return each.find(screen) == 0; }))
            << screen << "\n"
            << table;
}
} // namespace

#pragma once
#include <string>
#include <vector>

// The screen walk: breadth-first over the screens a person reaches from the game's first screen, tapping every
// control of each. Each visit is a run of the screen walker (ScreenWalker.cpp), a process of its own that
// replays the shortest taps from the first screen to the screen and taps the one control; a control whose tap
// leaves the screen as it was is pressed on (tapped until the screen changes), so that a battle's End Turn
// goes on to the next stage and to the results. The run that tapped it once goes on to press it, so each tap
// is one run.
namespace screenwalk
{
// The kinds of fault the walk reports; the names are those of its table.
inline constexpr const char* kBareCollider = "bare collider";
inline constexpr const char* kMissingText = "missing text";
inline constexpr const char* kMissingSprite = "missing sprite";
inline constexpr const char* kMissingSound = "missing sound";
inline constexpr const char* kException = "exception";
inline constexpr const char* kErrorLogged = "error logged";
inline constexpr const char* kDeadEnd = "dead end";
inline constexpr const char* kUnsettled = "unsettled";
inline constexpr const char* kLostControl = "lost control";
inline constexpr const char* kWalkerFailure = "walker failure";

inline constexpr const char* kLeftOut = "left out";
inline constexpr const char* kWalkedTwice = "walked twice";

struct Walk;

struct WalkOptions
{
    std::string walker;
    std::string bundle;
    // The scene to start at; empty for the bundle's first.
    std::string scene;
    // Visits run at once.
    int jobs = 2;
    // The regions walked on, each a scene's name ("Team") or a scene's with one of its panels open
    // ("Battle/Options"), either also with a label its screens show ("Battle/Options [OFF]"); empty for every
    // screen. The screens outside them are reached but not walked on: a part of the game walked on its own stops
    // where it leads into screens another walk covers.
    std::vector<std::string> within;
    // Regions not walked on though they are within: those other parts of the walk cover.
    std::vector<std::string> besides;
    // Regions whose screens, among those the walk this one goes on from reached and did not walk on, this walk
    // enters by: it taps each of their controls once for the screens within its own regions they lead to, and
    // leaves the screens themselves, their edges and faults, to the part that walks on from them.
    std::vector<std::string> through;
    // The stage of the game a later scene is walked with, as its index and name ("2 Keep"); empty for a new game's
    // first stage.
    std::string stage;
    // The walk this one goes on from: it starts at the screens that walk reached and did not walk on, those within
    // this walk's regions, by the taps that reached them, rather than at the first screen.
    const Walk* after = nullptr;
};

struct WalkFault
{
    std::string screen;
    std::string control;
    std::string kind;
    std::string detail;
};

struct WalkEdge
{
    int from = 0;
    // -1 when the control quits the application.
    int to = 0;
    std::string control;
    std::string label;
    int taps = 1;
};

struct Walk
{
    std::vector<std::string> screens;
    // Each screen's taps from the first screen, one control's id a step ("<id>+" pressed on).
    std::vector<std::vector<std::string>> paths;
    // Whether the walk walked on from each screen (tapped each of its controls).
    std::vector<bool> walked;
    std::vector<WalkEdge> edges;
    std::vector<WalkFault> faults;

    // The graph and the faults, a line each, tab-separated: "screen N NAME", "edge FROM TO LABEL TAPS" (TO
    // "quit" for the application's quit), "fault SCREEN CONTROL KIND DETAIL", and for the walk's later parts
    // "walked N" and "path N STEP...".
    std::string Table() const;
};

Walk WalkScreens(const WalkOptions& options);
// The walk of a table, as Table wrote it.
Walk ReadWalk(const std::string& table);
// The parts of a walk as one, its screens those of the first part and then each later part's new ones. A screen
// that no part walked on is a fault of the whole, left out, and one that more than one did, walked twice.
Walk JoinWalks(const std::vector<Walk>& parts);
} // namespace screenwalk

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

struct WalkOptions
{
    std::string walker;
    std::string bundle;
    // The scene to start at; empty for the bundle's first.
    std::string scene;
    // Visits run at once.
    int jobs = 2;
    // When given, the screens whose names do not begin with it are reached but not walked on: a part of the
    // game walked from its own first scene stops where it leads into screens the whole walk covers.
    std::string within;
    // The stage of the game a later scene is walked with, as its index and name ("2 Keep"); empty for a new game's
    // first stage.
    std::string stage;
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
    std::vector<WalkEdge> edges;
    std::vector<WalkFault> faults;

    // The graph and the faults, a line each, tab-separated: "screen N NAME", "edge FROM TO LABEL TAPS" (TO
    // "quit" for the application's quit), "fault SCREEN CONTROL KIND DETAIL".
    std::string Table() const;
};

Walk WalkScreens(const WalkOptions& options);
} // namespace screenwalk

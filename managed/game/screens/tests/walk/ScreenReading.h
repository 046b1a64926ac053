#pragma once
#include <set>
#include <string>
#include <vector>

#include "managed/engine/Vector3.h"
#include "managed/game/screens/tests/walk/ScreenWalk.h"

// What the screen walk reads of the running game, in the walker's world: the screen (the active scene, its open
// panels and, in a battle, the stage), the controls a person can tap on it and what is wrong with what it
// draws. Only names, texts and screen points leave it: the walker taps by point, so nothing here holds a
// managed object from one frame to the next. Main thread only.
namespace screenwalk
{
struct Fault
{
    // The control or widget it is about, by its path; "-" for the screen or the tap as a whole.
    std::string where;
    std::string kind;
    std::string detail;
};

struct Control
{
    // Its path from its root object, "#n" after a name its siblings share; the board's cells are one family,
    // "a reachable cell".
    std::string id;
    // What a person reads on it: the text drawn over it, else its object's name.
    std::string label;
    TessalyEngine::Vector3 screenPoint;
    // How many taps work it: a board cell shows what a second tap would do with the first.
    int taps = 1;
    bool drawn = false;
};

struct ScreenState
{
    std::string screen;
    std::vector<Control> controls;
    // What is drawn where, and what the labels say: the picture has settled when it stays, and a tap that
    // changes none of it did nothing a person sees. Sprites that play an animation in place stay the same.
    std::string picture;
};

// The name of the screen and its tappable controls now, in a stable order. Given a checked set, the same reading
// also gives the faults of what is drawn now that the set does not hold yet (it gains them) in drawnFaults: labels
// whose text is a missing key's, or the English text of a key some of the seven languages lack; sprites their
// atlas lacks.
ScreenState ReadScreen(std::set<std::string>* checked = nullptr, std::vector<Fault>* drawnFaults = nullptr);
// The controls with nothing drawn over them.
std::vector<Fault> CheckControls(const ScreenState& state);
// The fault a logged line is: a sound the game names and the bundle lacks, a sprite, an exception, an error.
Fault FaultOfLoggedLine(const std::string& line);
} // namespace screenwalk

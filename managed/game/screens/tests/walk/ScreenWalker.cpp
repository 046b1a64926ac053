// The screen walker: one visit of the screen walk, in a process of its own so that each visit is a first launch,
// as a person's is. It starts the game in a game test world on the bundle TESSALY_WALK_BUNDLE (at the scene
// TESSALY_WALK_SCENE when one is named, else at the bundle's first), replays the taps of TESSALY_WALK_TAPS, one
// control a line ("<id>+" presses on: taps again while the tap changes the picture, the screen stays and the
// control is there), waiting after each for the screen to settle, and writes to TESSALY_WALK_REPORT the screen
// it reached, its controls and the faults of the last tap and of what it drew, a line each, tab-separated.
// When the last tap changed the picture and left the screen with its control, the walker then presses that
// control on, as a visit of "<id>+" would from its first tap, and writes that visit's report beside the first,
// to TESSALY_WALK_REPORT with a "+" after it: the walk needs both, and the second visit's first tap is the
// first visit's whole. TESSALY_WALK_STAGE ("2 Keep") moves a later scene's new game on to that stage first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Time.h"
#include "managed/engine/Touch.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/screens/tests/walk/ScreenReading.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/StageProgress.h"

namespace
{
using screenwalk::Control;
using screenwalk::Fault;
using screenwalk::ScreenState;

// The player's screen: 667 x 375 points at scale 2, held landscape.
constexpr int32_t kScreenWidth = 1334;
constexpr int32_t kScreenHeight = 750;
// The screen is read every fourth frame. It has settled when this many readings in a row agree while it offers a
// control and every routine of the game that waits out a time has gone on since they began to agree (a reveal
// shows its lines a second apart; a battle's turn entries refresh every two seconds for ever), or when this many
// agree, whatever waits (a battle's opponents take their turns with no control shown; a paused game's waits never
// end), or when it offers the same controls for as long, whatever moves.
constexpr int kReadEvery = 4;
constexpr int kSettledReadings = 6;
constexpr int kLongReadings = 75;
// The frame cap of one wait: 40 s of game time.
constexpr int kFrameCap = 2000;
// A control pressed on is tapped at most this often.
constexpr int kPressOnTaps = 40;

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string Clean(std::string text)
{
    for (char& c : text)
    {
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    }
    return text;
}

// What the screen, its controls and its picture are, the controls to the half pixel.
std::string Reading(const ScreenState& state)
{
    std::string text = state.screen + "|" + state.picture;
    for (const Control& control : state.controls)
    {
        text += "|" + control.id + "@" + std::to_string(std::lround(control.screenPoint.x * 2)) + "," +
                std::to_string(std::lround(control.screenPoint.y * 2));
    }
    return text;
}

// The reading without the picture: the screen and the controls it offers where they stand. A picture may move
// for ever while the screen waits for a tap (a duel's stage sways and its speed lines turn through a combo).
std::string ControlsReading(const ScreenState& state)
{
    std::string text = state.screen;
    for (const Control& control : state.controls)
    {
        text += "|" + control.id + "@" + std::to_string(std::lround(control.screenPoint.x * 2)) + "," +
                std::to_string(std::lround(control.screenPoint.y * 2));
    }
    return text;
}

// The timed waits of the game's routines seen while the readings agree, each by the routine and the wait it
// yielded (a routine may yield one wait again and again), with the scaled time it has surely gone on by: a routine
// goes on in the first frame past its time, so a reading a frame after it shows what it did.
struct WaitsSeen
{
    std::map<std::pair<const void*, const void*>, double> due;
    // The latest of those times: until then the screen waits, whatever else begins to wait.
    double latest = 0.0;
};

// Whether every routine of the game that waits out a time now has gone on since it was first seen waiting on that
// wait; the waits seen anew join those seen. While the game's time stands still (a pause menu), none goes on.
bool WaitedOut(WaitsSeen& seen)
{
    if (TessalyEngine::Time::GetTimeScale() == 0.0f)
        return true;
    const double now = TessalyEngine::Time::GetTime();
    if (!seen.due.empty() && now < seen.latest + GameTestWorld::kFrameSeconds)
        return false;
    bool out = true;
    for (const GameTestWorld::TimedWait& wait : GameTestWorld::TimedWaits())
    {
        const double due =
            seen.due.emplace(std::make_pair(wait.coroutine, wait.wait), now + wait.seconds).first->second;
        seen.latest = std::max(seen.latest, due);
        if (now < due + GameTestWorld::kFrameSeconds)
            out = false;
    }
    return out;
}

const Control* FindControl(const ScreenState& state, const std::string& id)
{
    for (const Control& control : state.controls)
    {
        if (control.id == id)
            return &control;
    }
    return nullptr;
}

class Visit
{
public:
    explicit Visit(GameTestWorld& world) : m_World(world) {}

    // Steps until the screen settles; false, with the fault, when the cap comes first or the game quits.
    bool Settle()
    {
        std::string last;
        std::string lastControls;
        int agreeing = 0;
        int controlsAgreeing = 0;
        WaitsSeen waits;
        for (int frame = 0; frame < kFrameCap; frame += kReadEvery)
        {
            m_World.Step(kReadEvery);
            if (GameTestWorld::QuitRequested())
            {
                m_Quit = true;
                return false;
            }
            std::vector<Fault> drawnFaults;
            m_State = screenwalk::ReadScreen(m_Checking ? &m_Checked : nullptr, &drawnFaults);
            for (const Fault& fault : drawnFaults)
                m_Faults.push_back({"screen:" + fault.where, fault.kind, fault.detail});
            const std::string reading = Reading(m_State);
            agreeing = reading == last ? agreeing + 1 : 0;
            if (agreeing == 0)
                waits = WaitsSeen();
            last = reading;
            const std::string controls = ControlsReading(m_State);
            controlsAgreeing = controls == lastControls ? controlsAgreeing + 1 : 0;
            lastControls = controls;
            if (agreeing >= kLongReadings ||
                (agreeing >= kSettledReadings && !m_State.controls.empty() && WaitedOut(waits)) ||
                (controlsAgreeing >= kLongReadings && !m_State.controls.empty()))
                return true;
        }
        std::string waiting;
        for (const std::string& coroutine : GameTestWorld::WaitingCoroutines())
            waiting += (waiting.empty() ? "" : "; ") + coroutine;
        m_Faults.push_back({"-", screenwalk::kUnsettled,
                            "still changing after " + std::to_string(kFrameCap) + " frames; waiting: " + waiting});
        return false;
    }

    void Tap(const Control& control)
    {
        TessalyEngine::Touch touch;
        touch.m_FingerId = 1;
        touch.m_Position = TessalyEngine::Vector2(control.screenPoint.x, control.screenPoint.y);
        touch.m_RawPosition = touch.m_Position;
        touch.m_TapCount = 1;
        touch.m_Phase = TessalyEngine::kTouchPhaseBegan;
        GameTestWorld::SetTouches(&touch, 1);
        m_World.Step();
        touch.m_Phase = TessalyEngine::kTouchPhaseEnded;
        GameTestWorld::SetTouches(&touch, 1);
        m_World.Step();
        GameTestWorld::SetTouches(nullptr, 0);
    }

    // Taps the control as often as it takes, and again while pressed on; false when the walk cannot go on.
    bool Work(const std::string& step)
    {
        const bool pressOn = !step.empty() && step.back() == '+';
        const std::string id = pressOn ? step.substr(0, step.size() - 1) : step;
        m_Before = m_State.screen;
        m_Taps = 0;
        if (!TapOnce(id))
            return false;
        return !pressOn || PressOn(id);
    }

    // Whether pressing the control of the last step on would tap it again.
    bool PressesOn(const std::string& id) const
    {
        return m_Changed && m_State.screen == m_Before && FindControl(m_State, id) != nullptr && m_Taps < kPressOnTaps;
    }

    // Taps the control of the last step again while it presses on; false when the walk cannot go on.
    bool PressOn(const std::string& id)
    {
        while (PressesOn(id))
        {
            if (!TapOnce(id))
                return false;
        }
        return true;
    }

    // The control's taps, once: false when the walk cannot go on.
    bool TapOnce(const std::string& id)
    {
        const Control* found = FindControl(m_State, id);
        if (found == nullptr)
        {
            m_Faults.push_back({"-", screenwalk::kLostControl, "the screen " + m_State.screen + " has no " + id});
            return false;
        }
        const Control control = *found;
        const std::string lastReading = Reading(m_State);
        for (int tap = 0; tap < control.taps; tap++)
        {
            Tap(control);
            if (!Settle())
                return false;
        }
        m_Taps++;
        m_Changed = Reading(m_State) != lastReading;
        return true;
    }

    // The lines logged since the last call, each a fault of the step now ending.
    void TakeLoggedLines()
    {
        LoggedLineCheck* check = LoggedLineCheck::Installed();
        if (check == nullptr)
            return;
        const std::string prefix = " logged: ";
        for (const std::string& line : check->End())
        {
            const size_t at = line.find(prefix);
            if (at == std::string::npos)
                continue;
            const size_t end = line.find('\n', at);
            m_Logged.push_back(screenwalk::FaultOfLoggedLine(line.substr(
                at + prefix.size(), end == std::string::npos ? std::string::npos : end - at - prefix.size())));
        }
        check->Begin();
    }

    // The faults of a step are its own; only the last step's are reported, so only its drawing is checked.
    void StartStep(bool last)
    {
        TakeLoggedLines();
        m_Faults.clear();
        m_Logged.clear();
        m_Checked.clear();
        m_Checking = last;
    }

    // The step's faults so far, those of its taps and draws before the lines it logged.
    std::string Report()
    {
        TakeLoggedLines();
        std::ostringstream report;
        report << "screen\t" << Clean(m_State.screen) << "\n";
        report << "taps\t" << m_Taps << "\n";
        if (m_Quit)
            report << "quit\n";
        for (const Control& control : m_State.controls)
            report << "control\t" << Clean(control.id) << "\t" << Clean(control.label) << "\n";
        std::vector<Fault> faults = m_Faults;
        faults.insert(faults.end(), m_Logged.begin(), m_Logged.end());
        if (!m_Quit)
        {
            for (const Fault& fault : screenwalk::CheckControls(m_State))
                faults.push_back({"screen:" + fault.where, fault.kind, fault.detail});
        }
        for (const Fault& fault : faults)
            report << "fault\t" << Clean(fault.where) << "\t" << fault.kind << "\t" << Clean(fault.detail) << "\n";
        return report.str();
    }

private:
    GameTestWorld& m_World;
    ScreenState m_State;
    std::vector<Fault> m_Faults;
    std::vector<Fault> m_Logged;
    // The screen before the last step and whether its last taps changed the picture.
    std::string m_Before;
    bool m_Changed = false;
    // What was drawn and checked in the last step.
    std::set<std::string> m_Checked;
    int m_Taps = 0;
    bool m_Quit = false;
    bool m_Checking = true;
};

TEST(ScreenWalker, ReplaysTheTapsAndReadsTheScreen)
{
    const std::string bundle = Environment("TESSALY_WALK_BUNDLE");
    const std::string reportPath = Environment("TESSALY_WALK_REPORT");
    ASSERT_FALSE(bundle.empty() || reportPath.empty()) << "TESSALY_WALK_BUNDLE and TESSALY_WALK_REPORT name no files";
    std::vector<std::string> steps;
    std::istringstream taps(Environment("TESSALY_WALK_TAPS"));
    for (std::string line; std::getline(taps, line);)
    {
        if (!line.empty())
            steps.push_back(line);
    }

    // Set before the first scene's cameras take their aspect from it.
    GameTestWorld::SetScreenSize(kScreenWidth, kScreenHeight);
    GameTestWorld world(bundle);
    ASSERT_TRUE(world.Started());
    // A later scene walked from itself is walked with a game in play, as a person reaches it from the title.
    if (const std::string scene = Environment("TESSALY_WALK_SCENE"); !scene.empty())
    {
        Game::GameDataStore::Instance()->NewGame();
        // A scene that belongs to a later stage (a stage's dialogue) is walked with the game moved on to it.
        std::istringstream stage(Environment("TESSALY_WALK_STAGE"));
        int32_t index = 0;
        std::string name;
        if (stage >> index >> name)
        {
            for (int32_t i = 0; i < index; i++)
                Game::StageProgress::Advance();
            Game::StageProgress::SetCurrentName(pravix::Str(name.c_str()));
            // As the menu's Next Battle leaves it: the stage's first open entry for the next loading scene.
            Game::ContentDatabase::EntryList* open = Game::ContentDatabase::GetAvailableEntries();
            if (open->Count() > 0)
                Game::SceneLoader::pendingEntry = (*open)[0];
        }
        world.LoadScene(scene.c_str());
    }
    Visit visit(world);
    if (!steps.empty())
        visit.StartStep(false);
    bool going = visit.Settle();
    for (size_t i = 0; i < steps.size() && going; i++)
    {
        visit.StartStep(i + 1 == steps.size());
        going = visit.Work(steps[i]);
    }
    std::ofstream(reportPath) << visit.Report();
    if (going && !steps.empty() && visit.PressesOn(steps.back()))
    {
        visit.PressOn(steps.back());
        std::ofstream(reportPath + "+") << visit.Report();
    }
}
} // namespace

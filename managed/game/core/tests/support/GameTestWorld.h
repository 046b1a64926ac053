#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "managed/engine/GameObject.h"
#include "managed/engine/Matrix4x4.h"
#include "managed/engine/Touch.h"

// The game test world: the player's engine started headless, as the player starts it, on the test binary's
// fixture bundle, which the content tool built from the test's manifest and own sources (tessaly_game_tests and
// tessaly_fixture_bundle in CMake), with the bundle's empty start scene loaded. Each world has a data folder,
// player preferences and a Game Center of its own, in a temporary folder emptied with it. Frames run the
// player loop on a fixed clock (kFrameSeconds a frame, so kFramesPerSecond frames and as many fixed updates a
// second of game time), the wall clock (dates, a letter's "Sent") at kStartDate plus the game time, so that no
// run differs by the minute it ran in, with the engine's random generator seeded by kRandomSeed; the platform's run
// loop turns before each frame, as the shell's does between frames. What the game asks of the device is recorded: the
// addresses it opens. A wait that outlasts StepUntil's frames fails the test with the coroutines still waiting. One
// world at a time, on the main thread:
//
//     GameTestWorld world;
//     world.LoadScene("Arena");
//     ASSERT_TRUE(world.StepUntil([&] { return world.Find("Boss") == nullptr; }, 300));
class GameTestWorld
{
public:
    static constexpr int32_t kFramesPerSecond = 50;
    static constexpr double kFrameSeconds = 1.0 / kFramesPerSecond;
    static constexpr uint32_t kRandomSeed = 20261228;
    // 2026-01-01 in the wall clock's ticks of 100 ns from 0001-01-01.
    static constexpr int64_t kStartDate = 639028224000000000;

    GameTestWorld();
    // The world on another bundle: the folder that holds "Data" (the sample game's, say).
    explicit GameTestWorld(const std::string& bundle);
    ~GameTestWorld();
    GameTestWorld(const GameTestWorld&) = delete;
    GameTestWorld& operator=(const GameTestWorld&) = delete;

    // False, with the reason already reported as a test failure, when the engine did not start.
    bool Started() const { return m_Started; }

    // Loads the scene of the fixture's build settings by name in place of the loaded ones, stepping the
    // frame it takes; a scene that does not load fails the test.
    void LoadScene(const char* name);
    void Step(int32_t frames = 1);
    // Steps until done() holds, checking before each frame; after maxFrames frames without it the test
    // fails, naming every coroutine still waiting and what it waits on, and the call answers false.
    bool StepUntil(const std::function<bool()>& done, int32_t maxFrames);
    // The same with a pause of real time after each frame, for work that goes on outside the frames (a
    // download's thread).
    bool StepUntil(const std::function<bool()>& done, int32_t maxFrames, std::chrono::milliseconds pause);
    int32_t FramesRun() const { return m_Frames; }

    // The active game object of that name, else null.
    TessalyEngine::GameObject* Find(const char* name) const;
    // "<game object>: <routine> waiting on <what>" for every coroutine still scheduled, in no particular
    // order: the routine by its qualified name ("Game::Guard::Hold"), what it waits on by the class of what
    // it yielded, "the coroutine <routine>" or "the next frame".
    static std::vector<std::string> WaitingCoroutines();
    // Every coroutine waiting out a WaitForSeconds now, by the coroutine and the wait it yielded (a routine may
    // yield one wait again and again), with the seconds it waits: it goes on within that much scaled time of any
    // moment it was seen waiting on it.
    struct TimedWait
    {
        const void* coroutine;
        const void* wait;
        float seconds;
    };
    static std::vector<TimedWait> TimedWaits();

    // Whether the game asked the application to quit since the world started.
    static bool QuitRequested();
    // The folder the game's persistent data path points into.
    const std::string& DataFolder() const { return m_DataFolder; }
    // Every address the game opened since the world started, in order.
    std::vector<std::string> OpenedAddresses() const;
    // What the platform wrote to its system log since the world started: the requests for views that the
    // device would show (Game Center's achievements, say).
    std::string SystemLog() const;
    // A layout event and then a repaint through every enabled OnGUI, as the end of a drawn frame sends them
    // (the world's frames draw nothing); the screen size set last is the GUI's area.
    static void RepaintGUI();
    // The GUI matrix the last GUI code set on the screen's display.
    static TessalyEngine::Matrix4x4 GUIMatrix();
    // The mouse button and pointer as the engine's input reports them from the next frame; what went down
    // or up shows for that frame only.
    static void SetMouseButton(int32_t button, bool held);
    static void MoveMouse(float x, float y);
    // A key of the engine's key table held or let go, as the engine's input reports it from the next frame.
    static void HoldKey(int32_t keyCode, bool held);
    // The text typed in the next frame, as the engine's input string reports it for that frame only.
    static void TypeText(const char* text);
    // The touches the engine's input reports from the next frame on, until replaced.
    static void SetTouches(const TessalyEngine::Touch* touches, size_t count);
    // The screen size scripts read from now on; the headless player starts with none.
    static void SetScreenSize(int32_t width, int32_t height);
    // What scripts last asked of the screen, -1 where they asked nothing; full screen is 1 or 0.
    struct ResolutionRequest
    {
        int32_t width;
        int32_t height;
        int32_t fullScreen;
    };
    static ResolutionRequest RequestedResolution();
    // Puts the engine's random generator back to the seed the world started with.
    static void ReseedRandom();

private:
    std::string m_Root;
    std::string m_DataFolder;
    std::string m_PreviousDirectory;
    std::string m_PreviousPreferences;
    size_t m_AddressesBefore = 0;
    size_t m_SystemLogBefore = 0;
    int32_t m_Frames = 0;
    bool m_Started = false;
};

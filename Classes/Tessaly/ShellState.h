#pragma once
#include <atomic>

// A flag the main thread writes and the render thread reads: the shell's present callback runs there
// when the device is behind the threaded client.
class SharedShellFlag
{
public:
    SharedShellFlag(bool value = false) : m_Value(value) {}
    SharedShellFlag(const SharedShellFlag& other) : m_Value(other.m_Value.load()) {}
    SharedShellFlag& operator=(const SharedShellFlag& other)
    {
        m_Value.store(other.m_Value.load());
        return *this;
    }
    SharedShellFlag& operator=(bool value)
    {
        m_Value.store(value);
        return *this;
    }
    operator bool() const { return m_Value.load(); }

private:
    std::atomic<bool> m_Value;
};

// The shell's process-wide flags, main thread only except the two the present callback reads. They
// order start-up, pause and shut-down between the delegate, its display link and the views.
struct ShellState
{
    // The game's views are on screen; cleared again by the unload road. Lifecycle callbacks leave the
    // engine alone while it is false.
    bool engineStarted = false;
    // The first activation scheduled the start; never cleared, so the shell never starts twice.
    bool startScheduled = false;
    bool graphicsReady = false;
    // From resigning active (or quitting) until active again: nothing is repainted or presented.
    SharedShellFlag inBackground = false;
    // Around the first frame that showGameUI runs: its presents are skipped.
    SharedShellFlag firstFramePending = false;
    // The player was already paused when the application resigned, so activation must not resume it.
    bool pausedOnResign = false;
    bool unloadDone = false;
    bool displayLinkDestroyed = false;
    // What the process exits with when the shell quits: a run that could not do all it was asked fails.
    int exitStatus = 0;
};

ShellState& GetShellState();
// The status the process exits with: the shell's own, else a failure when a file of the bundle the game
// asked for could not be read.
int ShellExitStatus();

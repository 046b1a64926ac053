#pragma once

class InputManager;

// The managed engine API over an engine that start-up has initialised, for tests outside the bindings:
// every internal call registered, the scripting manager on "TessalyEngine.dll" and "Game.dll", the tag
// manager, the build settings and the input manager in their slots. The slots are emptied and the
// managers destroyed with it. Main thread.
class ManagedEngineWorld
{
public:
    ManagedEngineWorld();
    ~ManagedEngineWorld();
    ManagedEngineWorld(const ManagedEngineWorld&) = delete;
    ManagedEngineWorld& operator=(const ManagedEngineWorld&) = delete;

    InputManager& Input() { return *m_Input; }
    void SetUsesOnMouseEvents(bool uses);
    // Real time since start-up as scripts read it from here on; the first call puts a time manager in its
    // slot, on a clock of the test's own.
    void SetRealTime(double seconds);

private:
    InputManager* m_Input = nullptr;
    bool m_OwnsTime = false;
};

#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BindingPlatform;
class InputManager;
namespace TessalyEngine
{
struct Touch;
}

// The managed engine API over an engine that start-up has initialised, for tests outside the bindings:
// every internal call registered, the scripting manager on "TessalyEngine.dll" and "Game.dll", the tag
// manager, the build settings and the input manager in their slots. The slots are emptied and the
// managers destroyed with it. Main thread.
class ManagedEngineWorld
{
public:
    ManagedEngineWorld();
    // With further managed images the scripting manager opens after those two, as a bundle lists them.
    explicit ManagedEngineWorld(const std::vector<std::string>& moreAssemblies);
    ~ManagedEngineWorld();
    ManagedEngineWorld(const ManagedEngineWorld&) = delete;
    ManagedEngineWorld& operator=(const ManagedEngineWorld&) = delete;

    InputManager& Input() { return *m_Input; }
    void SetUsesOnMouseEvents(bool uses);
    // Real time since start-up as scripts read it from here on; the first call puts a time manager in its
    // slot, on a clock of the test's own.
    void SetRealTime(double seconds);
    // A frame of that many seconds: the real-time clock moves on by them and the time manager takes them as
    // the frame's delta time, as the player loop does at a frame's start.
    void AdvanceFrame(double seconds);

    // A delayed-call manager in its slot from now on, so that scripts can start coroutines; RunEndOfFrame runs
    // the coroutines and delayed calls due at the frame's end, as the player loop does after rendering.
    void EnableDelayedCalls();
    void RunEndOfFrame();
    // The delayed calls due after the frame's updates: coroutines that waited a frame take their next step.
    void RunFrameDelayedCalls();

    // The engine's key state as the shell would set it; a name the key table lacks is ignored.
    void HoldKey(int32_t keyCode, bool held);
    void HoldKeyNamed(const char* keyName, bool held);
    // The end of a frame: keys that went down or up in it no longer count as such.
    void EndFrame();
    // A project axis that reads the joystick's axis, and a new reading of that axis, taken at once.
    void DefineJoystickAxis(const char* name, int32_t joystick, int32_t axis);
    void MoveJoystickAxis(int32_t joystick, int32_t axis, float value);
    // The joysticks the engine lists, in order.
    void SetJoystickNames(std::vector<std::string> names);
    // The operating-system and device-model texts scripts read from here on.
    void SetSystemTexts(const char* operatingSystem, const char* deviceModel);
    // The gyroscope's attitude scripts read from here on; the system texts become empty unless set before.
    void SetGyroAttitude(float x, float y, float z, float w);
    // The touches scripts read from here on; the system texts become empty unless set before.
    void SetTouches(const TessalyEngine::Touch* touches, size_t count);
    // A screen of no size reporting the dots per inch, in the screen manager's slot until the world goes.
    void SetScreenDpi(float dpi);
    // The size that screen reports from here on; the screen is put in the slot on first use.
    void SetScreenSize(int32_t width, int32_t height);
    // The mouse pointer, in screen pixels from the lower left corner.
    void MovePointer(float x, float y);
    // A key press at the back of the GUI event queue, as the player queues one.
    static void QueueGUIKeyDown(int32_t keyCode, int32_t modifiers, char16_t character);

    // The system touch keyboard as the last request opened it; the system texts become empty unless set
    // before the first use.
    struct TouchKeyboardView
    {
        int32_t keyboardType = 0;
        bool autocorrection = false, multiline = false, secure = false, active = false;
        std::string text;
    };
    TouchKeyboardView TouchKeyboard();
    // What the user has typed on it, and whether they pressed done.
    void TypeOnTouchKeyboard(const char* text);
    void SetTouchKeyboardDone(bool done);

private:
    InputManager* m_Input = nullptr;
    bool m_OwnsTime = false;
    bool m_OwnsDelayedCalls = false;
    bool m_FramesStarted = false;
    bool m_ListsJoysticks = false;
    bool m_OwnsScreen = false;
    std::unique_ptr<BindingPlatform> m_Platform;
};

#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/iOS/Input/GameController.h"
#include "Platform/iOS/Input/MotionManager.h"
#include "Platform/iOS/UIKit/Touch.h"
#include "Platform/iOS/UIKit/View.h"

namespace ios
{
enum class LifecycleEvent
{
    kResignActive,
    kBecomeActive,
    kEnterBackground,
    kEnterForeground,
    kMemoryWarning,
    kTerminate,
};

// One line of an input file.
struct ScriptedEvent
{
    enum class Kind
    {
        kTouch,
        kText,
        kKey,
        kKeyPress,
        kAccelerometer,
        kGyro,
        kGravity,
        kUserAcceleration,
        kAttitude,
        kMotionRotationRate,
        kControllerConnect,
        kControllerDisconnect,
        kControllerButton,
        kControllerStick,
        kControllerPause,
        kLifecycle,
        kScreenshot,
    };

    enum class Key
    {
        kBackspace,
        kReturn,
        kDone,
        kCancel,
    };

    uint64_t frame = 0;
    int line = 0;
    Kind kind = Kind::kTouch;
    // Touches: the finger of the file (any id; the same id is the same finger until it ends).
    int finger = 0;
    TouchPhase phase = TouchPhase::kBegan;
    // Touch position in the game view's points; vectors x, y, z; the attitude's w in values[3].
    double values[4] = {0.0, 0.0, 0.0, 0.0};
    std::u16string text;
    Key key = Key::kBackspace;
    // Controllers: the file's controller id; the element's name; the connection's profile and vendor.
    int controller = 0;
    std::string element;
    bool extended = false;
    bool wired = false;
    std::string vendor;
    LifecycleEvent lifecycle = LifecycleEvent::kResignActive;
    // Screenshots: the picture's name, the file name without ".png". Key presses: the key's name.
    std::string name;
    // Key presses: down, or up when clear.
    bool pressed = false;
};

// Outside input for the headless device, read from a text file: one event per line,
// "<frame> <kind> <fields...>", '#' starts a comment, blank lines are skipped, frame numbers never
// decrease. The events of frame N reach the device just before the shell's N-th frame (frames count
// from 1), in file order. Kinds:
//   touch <finger> began|moved|stationary|ended|cancelled <x> <y>   (game-view points, top left origin)
//   text <UTF-8 text to the end of the line, "#" included>   (typed; escapes \\ \n \u{hex})
//   key backspace|return|done|cancel   (the system keyboard's keys, to its first responder)
//   keyboard <key name> down|up   (a hardware keyboard's key, by the engine's key name: "space", "left shift")
//   accel <x> <y> <z>   gyro <x> <y> <z>   (g and radians per second)
//   gravity|useraccel|motionrate <x> <y> <z>   attitude <x> <y> <z> <w>   (device motion)
//   controller <id> connect extended|basic wired|wireless <vendor name>
//   controller <id> disconnect|pause
//   controller <id> button a|b|x|y|l1|r1|l2|r2 <value 0..1>
//   controller <id> stick dpad|left|right <x> <y>
//   app resign|active|background|foreground|memorywarning|terminate
//   screenshot <name>   (the frame as presented at its end, written as <name>.png into the player's
//                        --screenshot-dir; ignored without it. Names are letters, digits, '-' and '_',
//                        each named once in a file)
// A sensor exists only when the file gives samples for it. Screenshots are not input: Deliver passes
// them by, and the shell takes them. Main thread only.
class ScriptedInput
{
public:
    using LifecycleTarget = std::function<void(LifecycleEvent)>;

    // The input of the running device (the shell's --input).
    static ScriptedInput& Main();

    // Replaces the events with the text's; on a bad line takes nothing (the earlier events stay) and answers false with
    // "line N: reason" in the error.
    bool Parse(const std::string& text, std::string& error);
    // Parse of the file's contents; the error names the file.
    bool Load(const char* path, std::string& error);
    void Clear();

    const std::vector<ScriptedEvent>& Events() const { return m_Events; }
    std::vector<const ScriptedEvent*> EventsForFrame(uint64_t frame) const;
    // The last frame that has events; 0 without any.
    uint64_t LastFrame() const { return m_Events.empty() ? 0 : m_Events.back().frame; }
    bool HasAccelerometerSamples() const { return m_HasAccelerometer; }
    bool HasGyroSamples() const { return m_HasGyro; }
    bool HasDeviceMotionSamples() const { return m_HasDeviceMotion; }

    // Where the events go: touches to the responder (the game view) as touches of the view with
    // its bounds; lifecycle events to the target (default: the application object); text and keys
    // to the system keyboard's first responder; samples to the motion hardware; controllers to the
    // connected-controller list.
    void SetTouchTarget(TouchResponder* responder, const void* view, Size viewBounds);
    // The game view itself: it receives the touches, which are its own, measured in its bounds at
    // the time of each event. Null stops touch delivery.
    void SetTouchView(View* view);
    void SetLifecycleTarget(LifecycleTarget target) { m_LifecycleTarget = std::move(target); }
    // Where hardware key presses go, as a window hands on its key events: the key's name and down or up.
    // Without a target they go nowhere.
    using KeyPressTarget = std::function<void(const std::string& key, bool pressed)>;
    void SetKeyPressTarget(KeyPressTarget target) { m_KeyPressTarget = std::move(target); }
    // Makes the file's sensors the device's (Load does it for the main input).
    void InstallSensors() const;

    // Delivers the frame's events; timestamp is the events' system uptime.
    void Deliver(uint64_t frame, double timestamp);

private:
    void DeliverTouches(const std::vector<const ScriptedEvent*>& batch, double timestamp);
    void DeliverKey(const ScriptedEvent& event);
    void DeliverController(const ScriptedEvent& event);
    void DeliverLifecycle(LifecycleEvent event);

    std::vector<ScriptedEvent> m_Events;
    bool m_HasAccelerometer = false;
    bool m_HasGyro = false;
    bool m_HasDeviceMotion = false;

    TouchResponder* m_TouchResponder = nullptr;
    View* m_TouchViewObject = nullptr;
    const void* m_TouchView = nullptr;
    Size m_TouchViewBounds;
    LifecycleTarget m_LifecycleTarget;
    KeyPressTarget m_KeyPressTarget;
    std::map<int, TouchRef> m_Fingers;
    std::map<int, std::shared_ptr<GameController>> m_Controllers;
    DeviceMotion m_DeviceMotion;
};

// Loads the file as the main input and installs its sensors; a bad file is reported on standard
// error with its line and reason and answers false.
bool LoadScriptedInput(const char* path);
} // namespace ios

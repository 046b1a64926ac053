#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Math/Vector2.h"

// One named input axis of the project: the buttons that drive it and how its value follows them.
struct InputAxis
{
    EngineString m_Name;
    EngineString descriptiveName;
    EngineString descriptiveNegativeName;
    EngineString negativeButton;
    EngineString positiveButton;
    EngineString altNegativeButton;
    EngineString altPositiveButton;
    float gravity = 0.0f;
    float dead = 0.0f;
    float sensitivity = 0.0f;
    bool snap = false;
    bool invert = false;
    // 0 key or mouse button, 1 mouse movement, 2 joystick axis.
    int32_t type = 0;
    int32_t axis = 0;
    int32_t joyNum = 0;

    // The axis's state this frame, not stored: its value as read (zero inside the dead zone), the value
    // of its inputs, and the smoothed value the next frame moves on from.
    float value = 0.0f;
    float rawValue = 0.0f;
    float smoothedValue = 0.0f;

    static const char* GetTypeString() { return "InputAxis"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// The engine's keyboard, mouse and axis state and the project's axes. Manager table index 1. The player
// loop updates the axes before scripts run and clears the per-frame key edges at the end of every
// frame; the platform layer sets key states and joystick axes.
// Main thread.
class InputManager : public GlobalGameManager
{
    TESSALY_DECLARE_OBJECT_CLASS(InputManager)

public:
    static constexpr int32_t kClassID = 13;
    // Key codes 1 to 569, 0 for no key; mouse buttons 0 to 6 are the codes 323 to 329.
    static constexpr int kKeyCodeCount = 570;
    // Joysticks 1 to 11, as the key table numbers their buttons; an axis of joystick 0 reads any of them.
    static constexpr int kJoystickCount = 11;
    static constexpr int kJoystickAxisCount = 28;

    InputManager(MemLabel label, ObjectCreationMode creationMode);

    // Stored: "m_Axes".
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    // Changes to the axes go through the mutable form: after each call to it the axes' key names are
    // looked up again at the next update or query, so a change made through a reference kept from an
    // earlier call is not seen.
    const std::vector<InputAxis>& GetAxes() const { return m_Axes; }
    std::vector<InputAxis>& GetAxes()
    {
        m_AxisKeyCodesStale = true;
        return m_Axes;
    }

    // Sets or clears the held bit of the key and raises its went-down or went-up bit for this frame
    // when the state changes; codes outside the key table are ignored. The bit sets are words of 32
    // keys, word code / 32, bit code % 32, as the input bindings read them.
    void SetKeyState(int32_t keyCode, bool pressed);
    bool GetKey(int32_t keyCode) const { return TestBit(m_KeysHeld, keyCode); }
    bool GetKeyDown(int32_t keyCode) const { return TestBit(m_KeysDown, keyCode); }
    bool GetKeyUp(int32_t keyCode) const { return TestBit(m_KeysUp, keyCode); }
    const std::vector<uint32_t>& GetHeldKeyBits() const { return m_KeysHeld; }
    const std::vector<uint32_t>& GetDownKeyBits() const { return m_KeysDown; }
    const std::vector<uint32_t>& GetUpKeyBits() const { return m_KeysUp; }

    // The shell's latest reading of a joystick axis; rows and axes outside the table are ignored.
    void SetJoystickAxis(int32_t joystick, int32_t axis, float value);
    float GetJoystickAxis(int32_t joystick, int32_t axis) const;

    // The input manager's own joysticks, in order, an unnamed one as an empty name; the shell names its
    // controllers itself and puts these after them.
    void SetJoystickNames(std::vector<std::string> names) { m_JoystickNames = std::move(names); }
    // Appends them to `names`.
    void GetJoystickNames(std::vector<std::string>& names) const;

    // Once per frame while playing, before scripts run. A key-driven axis reads -1, 0 or 1 raw from its
    // held buttons and its value moves toward that by sensitivity per second, back toward 0 by gravity
    // per second, and jumps to 0 first when snap is set and the opposite direction is pressed. A
    // joystick axis takes the joystick's value. Mouse-movement axes stay 0: no mouse movement reaches
    // the input manager yet. Values closer to 0 than dead read 0.
    void UpdateAxes(float deltaTime);

    // End of frame: the went-down and went-up bits, the scroll and the typed text are cleared.
    void ClearPerFrameStates();
    // Focus regained: nothing is held any more, every axis is at rest and no pointer is known.
    void ResetInputState();

    // The axes of that name (several may share one): the value of largest magnitude, the first of
    // equal ones, 0 without such an axis. The raw form reads the smoothed value of axes that are not
    // key-driven. Button-down is true when a key-driven axis of that name has a button that went down
    // this frame.
    float GetAxis(const char* name) const;
    float GetAxisRaw(const char* name) const;
    bool GetButtonDown(const char* name) const;

    // Touches stand in for the mouse, once per frame after the touches are published: while mouse
    // simulation is on, n active touches hold mouse button n - 1 (button 2 from three touches up) and
    // release the other two; the pointer moves to the average position of the published touches that
    // are not indirect and the mouse delta is the average of their movements. Without such a touch the
    // pointer stays where it was and the delta is 0.
    void SimulateMouseWithTouches();
    bool GetSimulateMouseWithTouches() const { return m_SimulateMouseWithTouches; }
    void SetSimulateMouseWithTouches(bool simulate) { m_SimulateMouseWithTouches = simulate; }
    Vector2f GetMouseDelta() const { return m_MouseDelta; }

    // Negative coordinates: no pointer.
    Vector2f GetPointerPosition() const { return m_PointerPosition; }
    void SetPointerPosition(const Vector2f& position) { m_PointerPosition = position; }

    // This frame's scroll and typed text; the end of the frame clears both.
    Vector2f GetScrollDelta() const { return m_ScrollDelta; }
    void SetScrollDelta(const Vector2f& delta) { m_ScrollDelta = delta; }
    const EngineString& GetInputString() const { return m_InputString; }
    void SetInputString(const EngineString& text) { m_InputString = text; }
    // The input method's composition, as scripts steer and read it.
    int32_t GetIMECompositionMode() const { return m_IMECompositionMode; }
    void SetIMECompositionMode(int32_t mode) { m_IMECompositionMode = mode; }
    const EngineString& GetCompositionString() const { return m_CompositionString; }
    // What an input method is composing. The iOS keyboard composes within itself and hands over only
    // finished text, so on this platform only tests compose.
    void SetCompositionString(const EngineString& text) { m_CompositionString = text; }
    Vector2f GetCompositionCursorPos() const { return m_CompositionCursorPos; }
    void SetCompositionCursorPos(const Vector2f& position) { m_CompositionCursorPos = position; }

    // Set by the input manager itself while the application has the input focus; the player loop
    // compares it across the frame to notice focus coming back.
    bool HasInputFocus() const { return m_InputFocus; }
    void SetInputFocus(bool focused) { m_InputFocus = focused; }

    // Both quit-request flags; scripts may clear them to cancel a quit.
    void QuitApplication() { m_QuitRequested = m_UnloadRequested = true; }
    bool IsQuitRequested() const { return m_QuitRequested; }
    void SetQuitRequested(bool requested) { m_QuitRequested = requested; }
    bool IsUnloadRequested() const { return m_UnloadRequested; }
    void SetUnloadRequested(bool requested) { m_UnloadRequested = requested; }

private:
    static bool TestBit(const std::vector<uint32_t>& bits, int32_t keyCode);
    static void SetBit(std::vector<uint32_t>& bits, int32_t keyCode, bool value);
    // The key codes an axis's buttons name: positive, negative, alt positive, alt negative.
    using AxisKeyCodes = std::array<int32_t, 4>;
    const std::vector<AxisKeyCodes>& ResolvedKeyCodes() const;
    bool IsButtonHeld(int32_t keyCode) const;
    void UpdateKeyAxis(InputAxis& axis, const AxisKeyCodes& keyCodes, float deltaTime) const;
    float ReadJoystickAxis(const InputAxis& axis) const;

    std::vector<InputAxis> m_Axes;
    // Resolved from the key names once after the axes change, not every frame; one entry per axis.
    mutable std::vector<AxisKeyCodes> m_AxisKeyCodes;
    mutable bool m_AxisKeyCodesStale = true;
    std::vector<uint32_t> m_KeysHeld;
    std::vector<uint32_t> m_KeysDown;
    std::vector<uint32_t> m_KeysUp;
    std::array<float, kJoystickCount * kJoystickAxisCount> m_JoystickAxes{};
    std::vector<std::string> m_JoystickNames;
    Vector2f m_PointerPosition = Vector2f(-1.0f, -1.0f);
    Vector2f m_MouseDelta = Vector2f(0.0f, 0.0f);
    bool m_SimulateMouseWithTouches = true;
    Vector2f m_ScrollDelta = Vector2f(0.0f, 0.0f);
    EngineString m_InputString;
    int32_t m_IMECompositionMode = 0;
    EngineString m_CompositionString;
    Vector2f m_CompositionCursorPos = Vector2f(0.0f, 0.0f);
    bool m_InputFocus = true;
    bool m_QuitRequested = false;
    bool m_UnloadRequested = false;
};

// The loaded input manager, or null.
InputManager* GetInputManager();

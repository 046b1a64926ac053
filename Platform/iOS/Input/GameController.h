#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/iOS/Input/MotionManager.h"

namespace ios
{
// A pressure-sensitive button: value 0 to 1, pressed past the framework's threshold.
struct ButtonInput
{
    float value = 0.0f;
    bool pressed = false;
};

// A d-pad or thumbstick: two axes from -1 to 1 (y up) and the four directions as buttons.
struct DirectionPad
{
    float xAxis = 0.0f;
    float yAxis = 0.0f;
    ButtonInput up;
    ButtonInput down;
    ButtonInput left;
    ButtonInput right;
};

struct Gamepad
{
    DirectionPad dpad;
    ButtonInput buttonA;
    ButtonInput buttonB;
    ButtonInput buttonX;
    ButtonInput buttonY;
    ButtonInput leftShoulder;
    ButtonInput rightShoulder;
};

struct ExtendedGamepad : Gamepad
{
    DirectionPad leftThumbstick;
    DirectionPad rightThumbstick;
    ButtonInput leftTrigger;
    ButtonInput rightTrigger;
};

struct ControllerMotion
{
    Vector3 gravity;
    Vector3 userAcceleration;
    Vector3 rotationRate;
    Quaternion attitude;
};

// One connected game controller: an extended profile, else a basic one. Main thread only.
class GameController
{
public:
    using PausedHandler = std::function<void(GameController&)>;

    std::string vendorName;
    bool attachedToDevice = false;
    // Exactly one of the two profiles is present; the extended one carries the basic controls too.
    std::optional<ExtendedGamepad> extendedGamepad;
    std::optional<Gamepad> gamepad;
    std::optional<ControllerMotion> motion;
    PausedHandler controllerPausedHandler;

    // The basic controls of whichever profile the controller has.
    Gamepad* BasicControls();

    // The connected controllers in connection order.
    static const std::vector<std::shared_ptr<GameController>>& Controllers();
    static void Connect(std::shared_ptr<GameController> controller);
    static void Disconnect(const GameController* controller);
    static void DisconnectAll();
    // The controller's pause button was pressed: its handler runs.
    void PressPause();
};
} // namespace ios

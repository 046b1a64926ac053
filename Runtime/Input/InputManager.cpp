#include "Runtime/Input/InputManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Input/TouchInput.h"

namespace inputmanagerdetail
{
constexpr size_t kKeyWordCount = (InputManager::kKeyCodeCount + 31) / 32;

enum InputAxisType
{
    kKeyOrMouseButtonAxis = 0,
    kMouseMovementAxis = 1,
    kJoystickAxis = 2,
};

// Where an axis's buttons stand among its resolved key codes.
enum AxisButton
{
    kPositiveButton = 0,
    kNegativeButton = 1,
    kAltPositiveButton = 2,
    kAltNegativeButton = 3,
};
} // namespace inputmanagerdetail

template <class TransferFunction> void InputAxis::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Name, "m_Name");
    transfer.Transfer(descriptiveName, "descriptiveName");
    transfer.Transfer(descriptiveNegativeName, "descriptiveNegativeName");
    transfer.Transfer(negativeButton, "negativeButton");
    transfer.Transfer(positiveButton, "positiveButton");
    transfer.Transfer(altNegativeButton, "altNegativeButton");
    transfer.Transfer(altPositiveButton, "altPositiveButton");
    transfer.Transfer(gravity, "gravity");
    transfer.Transfer(dead, "dead");
    transfer.Transfer(sensitivity, "sensitivity");
    transfer.Transfer(snap, "snap");
    transfer.Transfer(invert, "invert");
    transfer.Align();
    transfer.Transfer(type, "type");
    transfer.Transfer(axis, "axis");
    transfer.Transfer(joyNum, "joyNum");
}

ClassTypeRecord InputManager::s_TypeRecord;

void InputManager::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<InputManager>(&GlobalGameManager::s_TypeRecord, kClassID, "InputManager", "", false));
}

InputManager::InputManager(MemLabel label, ObjectCreationMode creationMode)
    : GlobalGameManager(label, creationMode), m_KeysHeld(inputmanagerdetail::kKeyWordCount, 0u),
      m_KeysDown(inputmanagerdetail::kKeyWordCount, 0u), m_KeysUp(inputmanagerdetail::kKeyWordCount, 0u)
{
}

template <class TransferFunction> void InputManager::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Axes, "m_Axes");
    m_AxisKeyCodesStale = true;
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(InputManager)

bool InputManager::TestBit(const std::vector<uint32_t>& bits, int32_t keyCode)
{
    if (keyCode < 0 || keyCode >= kKeyCodeCount)
        return false;
    return (bits[static_cast<size_t>(keyCode) / 32] & (1u << (keyCode % 32))) != 0;
}

void InputManager::SetBit(std::vector<uint32_t>& bits, int32_t keyCode, bool value)
{
    uint32_t& word = bits[static_cast<size_t>(keyCode) / 32];
    const uint32_t mask = 1u << (keyCode % 32);
    word = value ? (word | mask) : (word & ~mask);
}

void InputManager::SetKeyState(int32_t keyCode, bool pressed)
{
    if (keyCode < 0 || keyCode >= kKeyCodeCount || GetKey(keyCode) == pressed)
        return;
    SetBit(m_KeysHeld, keyCode, pressed);
    SetBit(pressed ? m_KeysDown : m_KeysUp, keyCode, true);
}

void InputManager::SimulateMouseWithTouches()
{
    constexpr int32_t kFirstMouseButton = 323;
    if (m_SimulateMouseWithTouches)
    {
        const uint32_t active = GetActiveTouchCount();
        const uint32_t held = std::min<uint32_t>(active, 3);
        for (uint32_t button = 0; button < 3; ++button)
            SetKeyState(kFirstMouseButton + static_cast<int32_t>(button), held == button + 1);
    }
    Vector2f position(0.0f, 0.0f);
    Vector2f delta(0.0f, 0.0f);
    uint32_t direct = 0;
    TouchValue touch;
    for (uint32_t i = 0; GetTouch(i, touch); ++i)
    {
        if (touch.type == kTouchIndirect)
            continue;
        position += Vector2f(touch.positionX, touch.positionY);
        delta += Vector2f(touch.deltaPositionX, touch.deltaPositionY);
        ++direct;
    }
    m_MouseDelta = Vector2f(0.0f, 0.0f);
    if (direct == 0)
        return;
    const float scale = 1.0f / static_cast<float>(direct);
    m_PointerPosition = position * scale;
    m_MouseDelta = delta * scale;
}

void InputManager::SetJoystickAxis(int32_t joystick, int32_t axis, float value)
{
    if (joystick < 1 || joystick > kJoystickCount || axis < 0 || axis >= kJoystickAxisCount)
        return;
    m_JoystickAxes[static_cast<size_t>((joystick - 1) * kJoystickAxisCount + axis)] = value;
}

void InputManager::GetJoystickNames(std::vector<std::string>& names) const
{
    names.insert(names.end(), m_JoystickNames.begin(), m_JoystickNames.end());
}

float InputManager::GetJoystickAxis(int32_t joystick, int32_t axis) const
{
    if (joystick < 1 || joystick > kJoystickCount || axis < 0 || axis >= kJoystickAxisCount)
        return 0.0f;
    return m_JoystickAxes[static_cast<size_t>((joystick - 1) * kJoystickAxisCount + axis)];
}

namespace inputmanagerdetail
{
float MoveTowards(float current, float target, float maxStep)
{
    // A negative rate in the settings would push the value away from its target without end.
    maxStep = std::max(maxStep, 0.0f);
    if (std::fabs(target - current) <= maxStep)
        return target;
    return current + (target > current ? maxStep : -maxStep);
}
} // namespace inputmanagerdetail

const std::vector<InputManager::AxisKeyCodes>& InputManager::ResolvedKeyCodes() const
{
    if (m_AxisKeyCodesStale)
    {
        m_AxisKeyCodes.resize(m_Axes.size());
        for (size_t i = 0; i < m_Axes.size(); i++)
        {
            const InputAxis& axis = m_Axes[i];
            m_AxisKeyCodes[i] = {KeyNameToCode(axis.positiveButton.c_str()), KeyNameToCode(axis.negativeButton.c_str()),
                                 KeyNameToCode(axis.altPositiveButton.c_str()),
                                 KeyNameToCode(axis.altNegativeButton.c_str())};
        }
        m_AxisKeyCodesStale = false;
    }
    return m_AxisKeyCodes;
}

bool InputManager::IsButtonHeld(int32_t keyCode) const
{
    // A button that went down and up within the frame still counts for this frame.
    return keyCode != 0 && (GetKey(keyCode) || GetKeyDown(keyCode));
}

void InputManager::UpdateKeyAxis(InputAxis& axis, const AxisKeyCodes& keyCodes, float deltaTime) const
{
    using namespace inputmanagerdetail;
    const bool positive = IsButtonHeld(keyCodes[kPositiveButton]) || IsButtonHeld(keyCodes[kAltPositiveButton]);
    const bool negative = IsButtonHeld(keyCodes[kNegativeButton]) || IsButtonHeld(keyCodes[kAltNegativeButton]);
    float target = (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
    if (axis.invert)
        target = -target;
    axis.rawValue = target;
    if (target == 0.0f)
    {
        axis.smoothedValue = MoveTowards(axis.smoothedValue, 0.0f, axis.gravity * deltaTime);
        return;
    }
    if (axis.snap && axis.smoothedValue * target < 0.0f)
        axis.smoothedValue = 0.0f;
    axis.smoothedValue = MoveTowards(axis.smoothedValue, target, axis.sensitivity * deltaTime);
}

float InputManager::ReadJoystickAxis(const InputAxis& axis) const
{
    if (axis.joyNum != 0)
        return GetJoystickAxis(axis.joyNum, axis.axis);
    float strongest = 0.0f;
    for (int32_t joystick = 1; joystick <= kJoystickCount; joystick++)
    {
        const float candidate = GetJoystickAxis(joystick, axis.axis);
        if (std::fabs(candidate) > std::fabs(strongest))
            strongest = candidate;
    }
    return strongest;
}

void InputManager::UpdateAxes(float deltaTime)
{
    using namespace inputmanagerdetail;
    const std::vector<AxisKeyCodes>& keyCodes = ResolvedKeyCodes();
    for (size_t i = 0; i < m_Axes.size(); i++)
    {
        InputAxis& axis = m_Axes[i];
        switch (axis.type)
        {
        case kKeyOrMouseButtonAxis:
            UpdateKeyAxis(axis, keyCodes[i], deltaTime);
            break;
        case kJoystickAxis:
            axis.rawValue = axis.invert ? -ReadJoystickAxis(axis) : ReadJoystickAxis(axis);
            axis.smoothedValue = axis.rawValue;
            break;
        case kMouseMovementAxis:
        default:
            axis.rawValue = axis.smoothedValue = 0.0f;
            break;
        }
        axis.value = std::fabs(axis.smoothedValue) < axis.dead ? 0.0f : axis.smoothedValue;
    }
}

void InputManager::ClearPerFrameStates()
{
    std::fill(m_KeysDown.begin(), m_KeysDown.end(), 0u);
    std::fill(m_KeysUp.begin(), m_KeysUp.end(), 0u);
    m_ScrollDelta = Vector2f(0.0f, 0.0f);
    m_InputString.clear();
}

namespace inputmanagerdetail
{
// Of the axes named so, the one whose read value has the largest magnitude; the first wins a tie.
template <class Read> float StrongestAxis(const std::vector<InputAxis>& axes, const char* name, Read read)
{
    float result = 0.0f;
    for (const InputAxis& axis : axes)
    {
        if (std::strcmp(axis.m_Name.c_str(), name) != 0)
            continue;
        const float candidate = read(axis);
        if (std::fabs(candidate) > std::fabs(result))
            result = candidate;
    }
    return result;
}
} // namespace inputmanagerdetail

float InputManager::GetAxis(const char* name) const
{
    return inputmanagerdetail::StrongestAxis(m_Axes, name, [](const InputAxis& axis) { return axis.value; });
}

float InputManager::GetAxisRaw(const char* name) const
{
    return inputmanagerdetail::StrongestAxis(
        m_Axes, name,
        [](const InputAxis& axis)
        { return axis.type == inputmanagerdetail::kKeyOrMouseButtonAxis ? axis.rawValue : axis.value; });
}

bool InputManager::GetButtonDown(const char* name) const
{
    const std::vector<AxisKeyCodes>& keyCodes = ResolvedKeyCodes();
    for (size_t i = 0; i < m_Axes.size(); i++)
    {
        const InputAxis& axis = m_Axes[i];
        if (axis.type != inputmanagerdetail::kKeyOrMouseButtonAxis || std::strcmp(axis.m_Name.c_str(), name) != 0)
            continue;
        for (const int32_t code : keyCodes[i])
        {
            if (code != 0 && GetKeyDown(code))
                return true;
        }
    }
    return false;
}

void InputManager::ResetInputState()
{
    std::fill(m_KeysHeld.begin(), m_KeysHeld.end(), 0u);
    ClearPerFrameStates();
    for (InputAxis& axis : m_Axes)
        axis.value = axis.rawValue = axis.smoothedValue = 0.0f;
    m_PointerPosition = Vector2f(-1.0f, -1.0f);
    m_MouseDelta = Vector2f(0.0f, 0.0f);
}

InputManager* GetInputManager()
{
    return static_cast<InputManager*>(GameManagerByIndex(kInputManager));
}

#include "Runtime/Bindings/InputBindings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Bindings/BindingPlatform.h"
#include "Runtime/Bindings/BindingStrings.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Pravix/ManagedExceptions.h"

namespace
{
constexpr int32_t kFirstMouseButtonCode = 323;
constexpr uint32_t kLastMouseButton = 6;
// Controller names are read through a buffer of this size on the device.
constexpr size_t kJoystickNameBuffer = 128;

enum class KeySet
{
    kHeldOrPressed,
    kPressed,
    kReleased,
};

bool TestKey(int32_t code, KeySet set)
{
    const InputManager* input = GetInputManager();
    if (input == nullptr)
        return false;
    switch (set)
    {
    case KeySet::kHeldOrPressed:
        return input->GetKey(code) || input->GetKeyDown(code);
    case KeySet::kPressed:
        return input->GetKeyDown(code);
    case KeySet::kReleased:
        return input->GetKeyUp(code);
    }
    return false;
}

bool TestKeyCode(int32_t code, KeySet set)
{
    if (static_cast<uint32_t>(code) - 1u > 568u)
    {
        if (code == 0)
            return false;
        RaiseManagedArgumentException("Invalid KeyCode enum.");
    }
    return TestKey(code, set);
}

bool TestKeyName(pravix::String* name, KeySet set)
{
    const EngineString utf8 = StringArgumentToUTF8(name);
    const int code = KeyNameToCode(utf8.c_str());
    if (code == 0)
        RaiseManagedArgumentException("Input Key named: %s is unknown", utf8.c_str());
    return TestKey(code, set);
}

bool TestMouseButton(int32_t button, KeySet set)
{
    if (static_cast<uint32_t>(button) > kLastMouseButton)
        RaiseManagedArgumentException("Invalid mouse button index.");
    return TestKey(kFirstMouseButtonCode + button, set);
}
} // namespace

int32_t InputMainGyroIndex()
{
    return 0;
}

bool InputGetKeyInt(int32_t keyCode)
{
    return TestKeyCode(keyCode, KeySet::kHeldOrPressed);
}

bool InputGetKeyString(pravix::String* name)
{
    return TestKeyName(name, KeySet::kHeldOrPressed);
}

bool InputGetKeyUpInt(int32_t keyCode)
{
    return TestKeyCode(keyCode, KeySet::kReleased);
}

bool InputGetKeyDownInt(int32_t keyCode)
{
    return TestKeyCode(keyCode, KeySet::kPressed);
}

bool InputGetKeyDownString(pravix::String* name)
{
    return TestKeyName(name, KeySet::kPressed);
}

float InputGetAxis(pravix::String* axisName)
{
    const InputManager* input = GetInputManager();
    return input != nullptr ? input->GetAxis(StringArgumentToUTF8(axisName).c_str()) : 0.0f;
}

float InputGetAxisRaw(pravix::String* axisName)
{
    const InputManager* input = GetInputManager();
    return input != nullptr ? input->GetAxisRaw(StringArgumentToUTF8(axisName).c_str()) : 0.0f;
}

bool InputGetButtonDown(pravix::String* buttonName)
{
    const InputManager* input = GetInputManager();
    return input != nullptr && input->GetButtonDown(StringArgumentToUTF8(buttonName).c_str());
}

pravix::Array<pravix::Ref<pravix::String>>* InputGetJoystickNames()
{
    std::vector<std::string> names;
    if (const JoystickNamesSource source = GetJoystickNamesSource())
        source(names);
    if (names.empty())
    {
        // The controller library polls the list every second: an empty list, which no caller can change, is
        // one array, so that frames without pads make no managed object.
        static const pravix::Ref<pravix::Array<pravix::Ref<pravix::String>>> s_NoNames =
            pravix::Array<pravix::Ref<pravix::String>>::New(0);
        return s_NoNames.Get();
    }
    auto* result = pravix::Array<pravix::Ref<pravix::String>>::New(static_cast<int64_t>(names.size()));
    for (size_t i = 0; i < names.size(); i++)
    {
        const std::string& name = names[i];
        result->Data()[i] = pravix::String::FromUTF8(name.c_str(), std::min(name.size(), kJoystickNameBuffer - 1));
    }
    return result;
}

bool InputGetMouseButton(int32_t button)
{
    return TestMouseButton(button, KeySet::kHeldOrPressed);
}

bool InputGetMouseButtonDown(int32_t button)
{
    return TestMouseButton(button, KeySet::kPressed);
}

bool InputGetMouseButtonUp(int32_t button)
{
    return TestMouseButton(button, KeySet::kReleased);
}

void InputGetMousePosition(TessalyEngine::Vector3* position)
{
    const InputManager* input = GetInputManager();
    const Vector2f pointer = input != nullptr ? input->GetPointerPosition() : Vector2f(0.0f, 0.0f);
    *position = TessalyEngine::Vector3(pointer.x, pointer.y, 0.0f);
}

void InputGetMouseScrollDelta(TessalyEngine::Vector2* delta)
{
    const InputManager* input = GetInputManager();
    const Vector2f scroll = input != nullptr ? input->GetScrollDelta() : Vector2f(0.0f, 0.0f);
    *delta = TessalyEngine::Vector2(scroll.x, scroll.y);
}

bool InputGetMousePresent()
{
    return false;
}

bool InputGetAnyKeyDown()
{
    const InputManager* input = GetInputManager();
    if (input == nullptr)
        return false;
    for (uint32_t word : input->GetDownKeyBits())
        if (word != 0)
            return true;
    return false;
}

pravix::String* InputGetInputString()
{
    const InputManager* input = GetInputManager();
    if (input == nullptr)
        return pravix::String::Empty();
    const EngineString& text = input->GetInputString();
    // Most frames type nothing, and scripts ask every frame.
    if (text.empty())
        return pravix::String::Empty();
    return pravix::String::FromUTF8(text.c_str(), text.size());
}

void InputGetTouch(int32_t index, TessalyEngine::Touch* touch)
{
    BindingPlatform& platform = GetBindingPlatform();
    if (index < 0 || index >= platform.GetTouchCount())
        RaiseManagedArgumentException("Index out of bounds.");
    TessalyEngine::Touch copy;
    if (!platform.GetTouch(index, copy))
        RaiseTessalyException("Internal error.");
    *touch = copy;
}

int32_t InputGetTouchCount()
{
    return GetBindingPlatform().GetTouchCount();
}

bool InputGetTouchSupported()
{
    return true;
}

int32_t InputGetIMECompositionMode()
{
    const InputManager* input = GetInputManager();
    return input != nullptr ? input->GetIMECompositionMode() : 0;
}

void InputSetIMECompositionMode(int32_t mode)
{
    if (InputManager* input = GetInputManager())
        input->SetIMECompositionMode(mode);
}

pravix::String* InputGetCompositionString()
{
    const InputManager* input = GetInputManager();
    if (input == nullptr)
        return pravix::String::Empty();
    const EngineString& text = input->GetCompositionString();
    return pravix::String::FromUTF8(text.c_str(), text.size());
}

void InputGetCompositionCursorPos(TessalyEngine::Vector2* position)
{
    const InputManager* input = GetInputManager();
    const Vector2f cursor = input != nullptr ? input->GetCompositionCursorPos() : Vector2f(0.0f, 0.0f);
    *position = TessalyEngine::Vector2(cursor.x, cursor.y);
}

void InputSetCompositionCursorPos(TessalyEngine::Vector2* position)
{
    if (InputManager* input = GetInputManager())
        input->SetCompositionCursorPos(Vector2f(position->x, position->y));
}

void GyroscopeAttitude(int32_t, TessalyEngine::Quaternion* attitude)
{
    const Quaternionf sampled = GetBindingPlatform().GetGyroAttitude();
    *attitude = TessalyEngine::Quaternion(sampled.x, sampled.y, sampled.z, sampled.w);
}

#include "Runtime/Input/InputLoopSteps.h"

#include "Runtime/Input/InputManager.h"

namespace inputloopstepsdetail
{
bool s_InputFocusAtFrameStart = false;
} // namespace inputloopstepsdetail

void UpdateInputAxes(float unscaledDeltaTime)
{
    if (InputManager* input = GetInputManager())
        input->UpdateAxes(unscaledDeltaTime);
}

void InputRememberFocus()
{
    const InputManager* input = GetInputManager();
    inputloopstepsdetail::s_InputFocusAtFrameStart = input != nullptr && input->HasInputFocus();
}

void InputEndFrame()
{
    if (InputManager* input = GetInputManager())
        input->ClearPerFrameStates();
}

void InputResetOnFocus()
{
    InputManager* input = GetInputManager();
    if (input != nullptr && input->HasInputFocus() && !inputloopstepsdetail::s_InputFocusAtFrameStart)
        input->ResetInputState();
}

bool GetInputPointerPosition(Vector2f& position)
{
    const InputManager* input = GetInputManager();
    if (input == nullptr)
        return false;
    position = input->GetPointerPosition();
    return true;
}

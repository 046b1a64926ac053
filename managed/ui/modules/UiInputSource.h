#pragma once
#include <cstdint>

#include "managed/engine/Input.h"
#include "managed/ui/UiBehaviourBase.h"

namespace TessalyEngine::UI
{
// The engine's input as the input modules read it; a subclass can feed them other input.
class UiInputSource : public UiBehaviourBase
{
    PRAVIX_OBJECT(UiInputSource, UiBehaviourBase)
public:
    UiInputSource() = default;

    virtual pravix::String* GetCompositionString() { return Input::GetCompositionString(); }
    virtual IMECompositionMode GetImeCompositionMode() { return Input::GetIMECompositionMode(); }
    virtual void SetImeCompositionMode(IMECompositionMode mode) { Input::SetIMECompositionMode(mode); }
    virtual Vector2 GetCompositionCursorPos() { return Input::GetCompositionCursorPos(); }
    virtual void SetCompositionCursorPos(Vector2 position) { Input::SetCompositionCursorPos(position); }
    virtual bool IsMousePresent() { return Input::GetMousePresent(); }
    virtual bool GetMouseButtonDown(int32_t button) { return Input::GetMouseButtonDown(button); }
    virtual bool GetMouseButtonUp(int32_t button) { return Input::GetMouseButtonUp(button); }
    virtual bool GetMouseButton(int32_t button) { return Input::GetMouseButton(button); }
    virtual Vector2 GetMousePosition()
    {
        const Vector3 position = Input::GetMousePosition();
        return Vector2(position.x, position.y);
    }
    virtual Vector2 GetMouseScrollDelta() { return Input::GetMouseScrollDelta(); }
    virtual bool IsTouchSupported() { return Input::GetTouchSupported(); }
    virtual int32_t GetTouchCount() { return Input::GetTouchCount(); }
    virtual Touch GetTouch(int32_t index) { return Input::GetTouch(index); }
    virtual float GetAxisRaw(pravix::String* axisName) { return Input::GetAxisRaw(axisName); }
    virtual bool GetButtonDown(pravix::String* buttonName) { return Input::GetButtonDown(buttonName); }
};
} // namespace TessalyEngine::UI

#pragma once
#include <cstdint>
#include <memory>

#include "Runtime/Core/Math/Vector2.h"

// The kinds of GUI event, as scripts number them.
enum GUIEventType : int32_t
{
    kEventMouseDown = 0,
    kEventMouseUp = 1,
    kEventMouseMove = 2,
    kEventMouseDrag = 3,
    kEventKeyDown = 4,
    kEventKeyUp = 5,
    kEventScrollWheel = 6,
    kEventRepaint = 7,
    kEventLayout = 8,
    kEventDragUpdated = 9,
    kEventDragPerform = 10,
    // Also what a state presents in place of an event a control must not see.
    kEventIgnore = 11,
    kEventUsed = 12,
    kEventValidateCommand = 13,
    kEventExecuteCommand = 14,
    kEventDragExited = 15,
    kEventContextClick = 16,
};

// One GUI event. Copies duplicate the command name, so every event owns its own.
struct InputEvent
{
    int32_t type = kEventIgnore;
    Vector2f mousePosition = Vector2f(0.0f, 0.0f);
    Vector2f delta = Vector2f(0.0f, 0.0f);
    int32_t modifiers = 0;
    uint16_t character = 0;
    uint16_t keyCode = 0;
    // The display whose GUI state handles the event.
    int32_t displayIndex = 0;

    InputEvent() = default;
    explicit InputEvent(int32_t display) : displayIndex(display) {}
    InputEvent(const InputEvent& other);
    InputEvent& operator=(const InputEvent& other);
    InputEvent(InputEvent&&) noexcept = default;
    InputEvent& operator=(InputEvent&&) noexcept = default;

    // Null when the event carries no command.
    const char* GetCommandName() const { return m_CommandName.get(); }
    void SetCommandName(const char* name);

private:
    std::unique_ptr<char[]> m_CommandName;
};

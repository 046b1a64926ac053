#include "Runtime/IMGUI/Events/InputEvent.h"

#include <cstring>

InputEvent::InputEvent(const InputEvent& other)
    : type(other.type), mousePosition(other.mousePosition), delta(other.delta), modifiers(other.modifiers),
      character(other.character), keyCode(other.keyCode), displayIndex(other.displayIndex)
{
    SetCommandName(other.GetCommandName());
}

InputEvent& InputEvent::operator=(const InputEvent& other)
{
    if (this == &other)
        return *this;
    type = other.type;
    mousePosition = other.mousePosition;
    delta = other.delta;
    modifiers = other.modifiers;
    character = other.character;
    keyCode = other.keyCode;
    displayIndex = other.displayIndex;
    SetCommandName(other.GetCommandName());
    return *this;
}

void InputEvent::SetCommandName(const char* name)
{
    if (name == nullptr)
    {
        m_CommandName.reset();
        return;
    }
    const size_t size = std::strlen(name) + 1;
    auto copy = std::make_unique<char[]>(size);
    std::memcpy(copy.get(), name, size);
    m_CommandName = std::move(copy);
}

#pragma once
#include <deque>

#include "Runtime/IMGUI/Events/InputEvent.h"

// The GUI events waiting for the next GUI pass, oldest first. Main thread.
class GUIEventQueue
{
public:
    void Push(const InputEvent& event) { m_Events.push_back(event); }
    // Copies the oldest event into `out` and removes it; false, with `out` untouched, when empty.
    bool Pop(InputEvent& out);
    size_t Size() const { return m_Events.size(); }
    void Clear() { m_Events.clear(); }

private:
    std::deque<InputEvent> m_Events;
};

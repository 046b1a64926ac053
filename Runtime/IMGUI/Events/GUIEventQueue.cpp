#include "Runtime/IMGUI/Events/GUIEventQueue.h"

bool GUIEventQueue::Pop(InputEvent& out)
{
    if (m_Events.empty())
        return false;
    out = std::move(m_Events.front());
    m_Events.pop_front();
    return true;
}
